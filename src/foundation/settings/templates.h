#pragma once
// Named templates kept in a list file: the common base of the filter templates and the export
// schemes. The template-list manager works on any list only through these bases.

#include <QString>
#include <memory>
#include <vector>

class TviewerTemplate {
public:
    virtual ~TviewerTemplate();

    // Edits the template in its dialog; true when the user confirmed.
    virtual bool Edit(bool isTemplate) = 0;

    QString name;
};

// Owns its templates. Each descendant reads and writes its own file format and stores the
// name of the file it last loaded from or saved to in listFilename.
class TviewerTemplateList {
public:
    TviewerTemplateList() = default;
    TviewerTemplateList(const TviewerTemplateList&) = delete;
    TviewerTemplateList& operator=(const TviewerTemplateList&) = delete;
    virtual ~TviewerTemplateList();

    virtual void LoadFromFile(const QString& fileName) = 0;
    virtual void SaveToFile(const QString& fileName) = 0;

    int Count() const { return int(items_.size()); }
    TviewerTemplate* Items(int index) const { return items_.at(index).get(); }
    // Appends a template and returns it, now owned by the list.
    TviewerTemplate* Add(std::unique_ptr<TviewerTemplate> item);
    // Frees the template at an index.
    void Delete(int index);
    void Clear() { items_.clear(); }

    QString listFilename;

private:
    std::vector<std::unique_ptr<TviewerTemplate>> items_;
};
