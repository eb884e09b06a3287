#pragma once
// The planner's menu and tool-bar customisation. The settings object owns the list, empty when
// it is created; the main window's menu customisation fills it from its file
// (TConfig::MenuConfigFileName) and writes it back.

#include <memory>
#include <vector>

// One customised entry of the menus or the tool bar; the menu customisation derives its entries.
class TviewerConfigMenu {
public:
    virtual ~TviewerConfigMenu() = default;
};

// Owns its entries, in menu order.
class TviewerConfigMenuList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    TviewerConfigMenu& Items(int index) const { return *items_.at(std::size_t(index)); }
    void Add(std::unique_ptr<TviewerConfigMenu> item) { items_.push_back(std::move(item)); }
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TviewerConfigMenu>> items_;
};
