#pragma once
// Print layouts: how a machine allocation list or an order list is printed (page heading,
// colours, three fonts, orientation, the widths of the three extra columns and the table
// columns with their look), and the user's named print profiles with their file. The settings
// object owns the two built-in layouts and the profile list; the print settings editors and
// printing use them from here.

#include "foundation/colors.h"
#include "foundation/dateTime.h"
#include "foundation/fontSpec.h"
#include "foundation/properties/alignment.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/properties/propertyCatalogue.h"
#include "foundation/text/translate.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class TviewerPrintMBL;
class TviewerPrintMBLlist;

// Vertical alignment of a cell's text, stored by ordinal in the column text.
enum class TVerticalAlignment : quint8 { taAlignTop, taAlignBottom, taVerticalCenter };

// Page orientation of a printed list, stored by ordinal in the profile file.
enum class TPrinterOrientation : quint8 { poPortrait, poLandscape };

// --- Print columns --------------------------------------------------------------------------

// The look of one print column's cells.
struct TviewerPrintColumnSettings {
    TAlignment alignmentHoriz = TAlignment::taCenter;
    TVerticalAlignment alignmentVert = TVerticalAlignment::taVerticalCenter;
    bool wordWrap = true;
    double width = 4.0;
    QString dateTimeFormat = QStringLiteral("dd.mm.yy hh:nn");
    // None: the cells use the layout's FontLines.
    std::optional<TFontSpec> ownFont;
};

// What the three print columns share: the column definition (property, user index, time and
// duration mode, headline; its integer width is not used, the look has its own) and the look
// of its cells.
class TviewerPrintColumn {
public:
    virtual ~TviewerPrintColumn() = default;
    TviewerPrintColumn(const TviewerPrintColumn&) = delete;
    TviewerPrintColumn& operator=(const TviewerPrintColumn&) = delete;

    virtual TviewerExportColGeneric& Definition() = 0;
    virtual const TviewerExportColGeneric& Definition() const = 0;

    TviewerPrintColumnSettings settings;

protected:
    TviewerPrintColumn() = default;
};

// A print column over one export catalogue; Booleans print as yes and no.
template <class Base> class TviewerPrintColumnOf : public Base, public TviewerPrintColumn {
public:
    TviewerPrintColumnOf() { this->booleanMode = TviewerExportBooleanMode::vebmYesNo; }

    TviewerExportColGeneric& Definition() override { return *this; }
    const TviewerExportColGeneric& Definition() const override { return *this; }
};

class TviewerPrintColumnAG : public TviewerPrintColumnOf<TviewerExportColAG> {};
class TviewerPrintColumnOrder : public TviewerPrintColumnOf<TviewerExportColOrder> {};
class TviewerPrintColumnRes : public TviewerPrintColumnOf<TviewerExportColResource> {};

// --- Combo box entries ----------------------------------------------------------------------

// The entries of a combo box that offers print profiles: one text per entry, the profile the
// entry stands for (none for the built-in layouts) and the selected entry (-1: none). The rules
// of adding, renaming, removing and selecting live here; the window's combo box mirrors them.
class TviewerProfileComboItems {
public:
    int Count() const { return static_cast<int>(texts_.size()); }
    const QStringList& Texts() const { return texts_; }
    TviewerPrintMBL* Profile(int index) const { return profiles_[CheckedIndex(index)]; }
    int IndexOfProfile(const TviewerPrintMBL* profile) const {
        return static_cast<int>(profiles_.indexOf(profile));
    }

    int ItemIndex() const { return itemIndex_; }
    // An index outside the entries selects none.
    void SetItemIndex(int index) { itemIndex_ = index >= 0 && index < Count() ? index : -1; }

    void Add(const QString& text, TviewerPrintMBL* profile);
    void SetText(int index, const QString& text) { texts_[CheckedIndex(index)] = text; }
    // The selection stays on its entry; removing the selected entry selects none.
    void Delete(int index);
    void Clear();

private:
    qsizetype CheckedIndex(int index) const;

    QStringList texts_;
    QList<TviewerPrintMBL*> profiles_;
    int itemIndex_ = -1;
};

// --- Print layout ---------------------------------------------------------------------------

// One print layout: an owning list of print columns plus the layout fields.
class TviewerPrintMBL {
public:
    explicit TviewerPrintMBL(TviewerPrintMBLlist* owner = nullptr) : owner(owner) {}
    TviewerPrintMBL(const TviewerPrintMBL&) = delete;
    TviewerPrintMBL& operator=(const TviewerPrintMBL&) = delete;

    int Count() const { return static_cast<int>(columns_.size()); }
    TviewerPrintColumn& Items(int index) const { return *columns_[CheckedIndex(index)]; }
    void Add(std::unique_ptr<TviewerPrintColumn> column) { columns_.push_back(std::move(column)); }
    void Clear() { columns_.clear(); }

    // Appends the column that a column text describes: "key*value" pairs joined by ";", the
    // pair "columnProperty*<identifier>" choosing the column class by the identifier's prefix
    // ("vepAG", "vepOrder", "vepRes"; letter case ignored). Without that pair, or with another
    // prefix, nothing is added; an identifier the catalogue does not know is skipped with a
    // warning. Raises the highest user index of the column's kind. EConvertError for a number
    // or font that does not convert; nothing is added then.
    void AddFromString(const QString& addString);
    // The text of the column at the index in the form AddFromString reads. Values are written
    // as they are: a ";" or "*" in a headline or date format, or a "," in a font name, does not
    // read back (the editors refuse those characters).
    QString WriteToString(int index) const;
    // Appends the six default columns.
    void SetDefault();

    // The profile's entry in a combo box: added with the profile name, renamed to the current
    // name, removed (selecting entry 0 first when the entry was selected).
    void AddToCombo(TviewerProfileComboItems& aComboBox);
    void RefreshCombo(TviewerProfileComboItems& aComboBox) const;
    void RemoveFromCombo(TviewerProfileComboItems& aComboBox) const;

    // The list the profile belongs to; none for the built-in layouts of the settings object.
    TviewerPrintMBLlist* owner = nullptr;
    QString profileName;
    // Placeholders: %d, %t, %dt; for resources %rname, %rno, %rid; for orders %anr, %aname,
    // %asname.
    QString headlineFormat = Translate(QStringLiteral("%dt Maschinenbelegung %rname"));
    TColor ColorColumnHead = clNavy;
    TColor ColorLineEven = clSilver;
    TColor ColorLineUneven = clWhite;
    TFontSpec FontHeadline{.name = QStringLiteral("Arial"), .size = 15, .color = clBlack};
    TFontSpec FontColumnHead{.name = QStringLiteral("Arial"),
                             .size = 12,
                             .bold = true,
                             .italic = true,
                             .color = clWhite};
    TFontSpec FontLines{.name = QStringLiteral("Arial"), .size = 10, .color = clBlack};
    double lineHeight = 1.0;
    TviewerLineHeightType lineHeightType = TviewerLineHeightType::vlhExact;
    int printRangeLines = 10;
    int printRangePages = 1;
    TDateTime printRangeDays = 3.0;
    TviewerRangeType rangeType = TviewerRangeType::vrtPages;
    int printAllRangeLines = 10;
    int printAllRangeHours = 24;
    TviewerRangeType printAllRangeType = TviewerRangeType::vrtLines;
    int printAllMinLines = 3;
    TviewerPrintSepRes printAllSepRes = TviewerPrintSepRes::vsrLine;
    bool printAllHidden = false;
    QString printAllHeadline;
    // Widths in mm of the running-number (0 hides it), remark and done columns.
    int printColumnPos = 15;
    int printColumnComment = 30;
    int printColumnDone = 10;
    TPrinterOrientation orientation = TPrinterOrientation::poLandscape;
    double cellMargin = 0.2;
    int greyText = 0;
    bool repeatTableHead = true;

private:
    std::size_t CheckedIndex(int index) const;

    std::vector<std::unique_ptr<TviewerPrintColumn>> columns_;
};

// --- Print profiles -------------------------------------------------------------------------

// The user's named print profiles and their file.
class TviewerPrintMBLlist {
public:
    TviewerPrintMBLlist() = default;
    TviewerPrintMBLlist(const TviewerPrintMBLlist&) = delete;
    TviewerPrintMBLlist& operator=(const TviewerPrintMBLlist&) = delete;

    int Count() const { return static_cast<int>(profiles_.size()); }
    TviewerPrintMBL& Items(int index) const { return *profiles_[CheckedIndex(index)]; }
    // Appends the profile and makes this list its owner.
    TviewerPrintMBL& Add(std::unique_ptr<TviewerPrintMBL> profile);
    void Delete(int index) { profiles_.erase(profiles_.begin() + CheckedIndex(index)); }
    void Clear() { profiles_.clear(); }

    // The first profile of exactly that name (case-sensitive), else nullptr. Linear: a user
    // keeps a handful of profiles.
    TviewerPrintMBL* GetProfileByName(const QString& aSearchName) const;

    // Replaces the profiles by those of the file (8-bit code page unless a byte-order mark says
    // otherwise). A missing file gives an empty list. A file that cannot be read raises
    // EFileError, a value that does not convert (number, colour, font, column text) raises
    // EConvertError naming the file and the line; the list is empty after either.
    void LoadFromFile(const QString& aFilename);
    // Writes every profile in the 8-bit code page with CR LF, replacing the file only once it
    // is written completely; raises EFileError when it cannot be written.
    void SaveToFile(const QString& aFilename) const;

    // Replaces the profiles by copies of `other`'s, as far as the profile file carries them.
    void CopyFrom(const TviewerPrintMBLlist& other);

    // Fills the combo box with the two built-in layouts (no profile) and every profile; no
    // entry is selected.
    void ProfileNamesToCombobox(TviewerProfileComboItems& aCombobox) const;
    // Selects the first entry of exactly that text, else none.
    static void SetComboIndexForProfilename(TviewerProfileComboItems& aComboBox,
                                            const QString& aSearchName);

private:
    std::size_t CheckedIndex(int index) const;

    std::vector<std::unique_ptr<TviewerPrintMBL>> profiles_;
};
