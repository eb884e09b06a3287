/*
 * Turns the list of filter templates into the lines of a text file and back. Loading parses all
 * lines into a local result and replaces the list only after the last one has parsed, so a bad
 * rule costs nothing already held. Saving builds all lines in memory before it touches the file.
 * The two sides share the name of a file whose rules failed to parse: the next save to that name
 * copies the old file aside first. The highest user-defined property indexes belong to the
 * process, not to one list.
 */
#include "filter/filterList.h"

#include "filter/filter.h"
#include "filter/filterText.h"
#include "foundation/dialogService.h"
#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/text/translate.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

TviewerFilterList* viewerFilterList = nullptr;

namespace {

const QString templateNameMark = QStringLiteral("*");
// The reader does not look for this text. It serves as the line that follows the last rule,
// without which that rule would stay in hand and be lost.
const QString endOfTemplates = QStringLiteral("+");

// Per kind of user-defined property (operations, orders, resources): the highest index a rule
// of the templates last loaded refers to; -1 when none does.
using TUserPropertyIndexes = std::array<int, 3>;
constexpr TUserPropertyIndexes noUserProperties = {-1, -1, -1};
TUserPropertyIndexes templateUserPropertyIndexes = noUserProperties;

void ShowBox(const QString& text, TMsgDlgType type) {
    DialogService().MessageDlg(text, type, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
}

// The templates of the file's lines and the user-defined property indexes their rules use.
struct TReadTemplates {
    std::vector<std::unique_ptr<TviewerFilter>> filters;
    TUserPropertyIndexes userPropertyIndexes = noUserProperties;

    void AddRule(TviewerFilter& filter, const QString& ruleText) {
        auto rule = std::make_unique<TviewerFilterElem>();
        rule->ReadFromString(ruleText);
        const TviewerFilterElem* added = filter.AddFilterElem(std::move(rule));
        // Only an accepted rule may index the array: AddFilterElem has dropped a user-defined rule
        // of no kind and returned nullptr. Rules with the indexes 2 and 5 of one kind leave 5.
        if (added && added->filterProperty == TviewerFilterProperty::vfpUserDefined) {
            int& highest = userPropertyIndexes[std::size_t(added->userDefinedType)];
            highest = std::max(highest, added->userDefinedIndex);
        }
    }
};

// A template's head line: "*" and the name. A rule whose search text begins with "*" starts
// with it too, and is told apart by its fields: a rule text names a filter property in its
// fourth field.
bool IsTemplateHead(const QString& line) {
    if (!line.startsWith(templateNameMark))
        return false;
    const QStringList fields = line.split(filterFieldSeparator);
    // The size test protects fields[3] and matches the nine fields ReadFromString demands.
    // "*Urgent" has one field and is a head; "*12#01.01.2024#0#vfpOrderNr#0#0#0#0#0" has nine,
    // names a property and is a rule.
    return fields.size() < 9 ||
           NameToFilterProperty(fields[3]) == noEnumValue<TviewerFilterProperty>;
}

// Walks the lines as a reader that uses the line in hand only once it knows another follows.
TReadTemplates ReadTemplates(const QStringList& lines) {
    TReadTemplates read;
    qsizetype next = 0;
    const auto moreFollow = [&] { return next < lines.size(); };
    const auto take = [&] { return next < lines.size() ? lines[next++] : QString(); };
    QString line = take();
    // With the lines "*A", flags, one rule and "+", the rule is used because "+" still follows it.
    // Then "+" is in hand with nothing behind it, and both loops end.
    while (moreFollow()) {
        auto filter = std::make_unique<TviewerFilter>();
        filter->name = line.mid(1);
        filter->StringToParams(take());
        line = take();
        // A head line ends the inner loop but stays in hand, so the next round of the outer loop
        // names its template from it.
        while (moreFollow() && !IsTemplateHead(line)) {
            read.AddRule(*filter, line);
            line = take();
        }
        read.filters.push_back(std::move(filter));
    }
    return read;
}

// The rule lines of one template, in the order order, resource, operation rules.
void AppendRuleLines(const TviewerFilter& filter, QStringList& lines) {
    for (const TviewerFilterElemList* rules :
         {&filter.filterElemsOrder, &filter.filterElemsResource, &filter.filterElemsAG}) {
        for (const TviewerFilterElem* rule : *rules) {
            // WriteToString would turn the "#" into a blank and so store a rule that finds
            // something else; the rule is left out instead.
            if (rule->text.contains(u'#')) {
                ShowBox(Translate(QStringLiteral(
                            "Ein Filter-Kriterium enthält im Suchbegriff das Zeichen #. Dieses "
                            "Zeichen kann nicht gespeichert werden. Diese Filter-Komponente wird "
                            "daher ignoriert.")),
                        TMsgDlgType::mtWarning);
                continue;
            }
            lines.append(rule->WriteToString());
        }
    }
}

bool HasRules(const TviewerFilter& filter) {
    return filter.filterElemsOrder.Count() + filter.filterElemsResource.Count() +
               filter.filterElemsAG.Count() >
           0;
}

} // namespace

void TviewerFilterList::LoadFromFile(const QString& fileName) {
    listFilename = fileName;
    if (!QFileInfo::exists(LocalPath(fileName)))
        return;
    QStringList lines;
    try {
        LoadUtf8TextFile(lines, fileName, unboundedFileSize, TLinkAtName::refuse);
    } catch (const EFileError&) {
        ShowBox(Translate(QStringLiteral(
                              "Die Filter-Datei %1 ist zwar vorhanden, kann aber nicht gelesen "
                              "werden."))
                    .arg(fileName),
                TMsgDlgType::mtError);
        return;
    }
    TReadTemplates read;
    try {
        read = ReadTemplates(lines);
    } catch (const EConvertError&) {
        // The name is noted for the next save, then the exception goes on to the caller. The list
        // is still complete, since the templates parsed so far exist only in the function's
        // locals.
        unreadableFile_ = fileName;
        throw;
    }
    Clear();
    for (std::unique_ptr<TviewerFilter>& filter : read.filters)
        Add(std::move(filter));
    // Replaced, not merged: indexes that only the templates of an earlier load used no longer
    // count.
    templateUserPropertyIndexes = read.userPropertyIndexes;
}

void TviewerFilterList::SaveToFile(const QString& fileName) {
    TStringListNoBOM lines;
    for (int index = 0; index < Count(); ++index) {
        const TviewerFilter& filter = Filters(index);
        if (!HasRules(filter)) {
            ShowBox(Translate(QStringLiteral("Der Filter %1 enthält keine Regeln und wird daher "
                                             "nicht gespeichert."))
                        .arg(filter.name),
                    TMsgDlgType::mtWarning);
            continue;
        }
        lines.append(templateNameMark + filter.name);
        lines.append(filter.ParamsToString());
        AppendRuleLines(filter, lines);
    }
    lines.append(endOfTemplates);
    try {
        // Must come before the write and inside the try: when the copy fails, its EFileError skips
        // the write and the old file stays in place.
        KeepUnreadableFile(fileName);
        lines.SaveToFile(fileName, TTextEncoding::UTF8);
    } catch (const EFileError&) {
        ShowBox(Translate(QStringLiteral("Beim Versuch, die Liste der Filter in der Datei %1 zu "
                                         "speichern, ist ein Fehler aufgetreten."))
                    .arg(fileName),
                TMsgDlgType::mtError);
        return;
    }
    listFilename = fileName;
}

void TviewerFilterList::KeepUnreadableFile(const QString& fileName) {
    if (unreadableFile_.isEmpty() || unreadableFile_ != fileName)
        return;
    const QString local = LocalPath(fileName);
    const QString kept = local + QStringLiteral(".bak");
    // QFile::copy does not overwrite, so an older copy has to go first.
    QFile::remove(kept);
    if (QFileInfo::exists(local) && !QFile::copy(local, kept))
        throw EFileError(kept);
    // Forgotten after one copy; otherwise the next save would replace the kept file with the one
    // just written.
    unreadableFile_.clear();
}

TviewerFilter& TviewerFilterList::Filters(int index) const {
    return dynamic_cast<TviewerFilter&>(*Items(index));
}

int FilterUserPropertyMaxIndex(TviewerPropType kind, int propertyCount) {
    // The generic kind has no slot in the array and must return before the lookup. For the others,
    // a template index of 5 with 3 loaded properties gives max(5, 2) = 5.
    if (kind == TviewerPropType::ptFilterGeneric)
        return -1;
    return std::max(templateUserPropertyIndexes[std::size_t(kind)], propertyCount - 1);
}
