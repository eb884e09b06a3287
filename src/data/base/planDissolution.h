#pragma once
// Freeing a whole plan at once. Entities keep two-sided links (an operation and its order, its
// resources and neighbours, a requirement and its suppliers, a group and its members), and an
// entity that goes alone unlinks itself from every holder, so that no pointer to it stays
// behind. When every entity of a plan goes together, that unlinking is wasted: each holder it
// would clean goes as well, and on a large plan it is most of the cost of the end. While a
// TviewerPlanDissolution lives on a thread, the entities freed on that thread leave their links
// to one another as they are and free only what they own. They still tell the simulation and
// the views, which outlive the plan.
//
// Only the data set opens one, around freeing all of its lists: every entity freed meanwhile
// belongs to the plan that goes.
class TviewerPlanDissolution {
public:
    TviewerPlanDissolution() { ++depth_; }
    ~TviewerPlanDissolution() { --depth_; }
    TviewerPlanDissolution(const TviewerPlanDissolution&) = delete;
    TviewerPlanDissolution& operator=(const TviewerPlanDissolution&) = delete;

    // Whether the entities freed now go with their whole plan, so that none of them needs to
    // be unlinked from the others.
    static bool Active() { return depth_ > 0; }

private:
    // Per thread: a worker thread that frees a process of its own meanwhile unlinks it.
    static inline thread_local int depth_ = 0;
};
