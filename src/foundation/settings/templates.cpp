/*
 * Adds and removes the templates a list owns and defines the destructors of both base classes.
 */
#include "foundation/settings/templates.h"

#include <stdexcept>

TviewerTemplate::~TviewerTemplate() = default;

TviewerTemplateList::~TviewerTemplateList() = default;

TviewerTemplate* TviewerTemplateList::Add(std::unique_ptr<TviewerTemplate> item) {
    items_.push_back(std::move(item));
    // This pointer survives growth of the vector, which moves the unique_ptr and not the template.
    return items_.back().get();
}

void TviewerTemplateList::Delete(int index) {
    if (index < 0 || index >= Count())
        throw std::out_of_range("TviewerTemplateList::Delete: index out of range");
    items_.erase(items_.begin() + index);
}
