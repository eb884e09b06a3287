#pragma once
// The highest user-property indexes and the four hooks of the loaded data, reset to the state of
// a fresh program when the scope starts and again when it ends; a test sets what it needs.

#include "foundation/properties/propertyCatalogue.h"

class UserPropertyHooks {
public:
    UserPropertyHooks() { Reset(); }
    ~UserPropertyHooks() { Reset(); }
    UserPropertyHooks(const UserPropertyHooks&) = delete;
    UserPropertyHooks& operator=(const UserPropertyHooks&) = delete;

    // Data that names `names` properties of every kind as "<kind> <index>", beyond them
    // "<kind> <index>?", each of type `type`.
    void NameProperties(int names, TviewerAdditionalPropertyType type) {
        OnIsAdditionalPropertyDefault = [](TviewerPropType) { return false; };
        OnGetAdditionalPropertyCount = [names](TviewerPropType) { return names; };
        OnGetAdditionalPropertyName = [names](TviewerPropType kind, int index) {
            return QStringLiteral("%1 %2%3").arg(int(kind)).arg(index).arg(index < names ? ""
                                                                                         : "?");
        };
        OnGetAdditionalPropertyType = [type](TviewerPropType, int) { return type; };
    }

private:
    static void Reset() {
        ResetMaxUserIndexes();
        OnGetAdditionalPropertyName = nullptr;
        OnIsAdditionalPropertyDefault = nullptr;
        OnGetAdditionalPropertyCount = nullptr;
        OnGetAdditionalPropertyType = nullptr;
    }
};
