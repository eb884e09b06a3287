#pragma once
// A record of fields that most objects of a plan never set: made on the first write, and while
// it is not made, reading gives the record's defaults. An object without such values then costs
// a null pointer instead of the fields.

#include <memory>
#include <utility>

template <class Record> class TviewerRecordWhenSet {
public:
    const Record& Get() const { return made_ ? *made_ : defaults_; }
    Record& Edit() {
        if (!made_)
            made_ = std::make_unique<Record>();
        return *made_;
    }
    // Writes one field. A value equal to the present one makes no record, so that a reader
    // storing what every line brings (mostly nothing) costs the objects without such a value
    // no memory.
    template <class Value, class Given> void Set(Value Record::*field, Given&& value) {
        if (!(Get().*field == value))
            Edit().*field = std::forward<Given>(value);
    }
    bool IsMade() const { return made_ != nullptr; }
    // The record when it is made, else nullptr.
    Record* Made() const { return made_.get(); }
    // Back to the defaults, freeing the record.
    void Release() { made_.reset(); }

private:
    // Made before any code runs (constant initialisation): a read checks no guard, so the
    // readers of hot fields inline to a test and a load.
    static constinit inline const Record defaults_{};

    std::unique_ptr<Record> made_;
};
