#pragma once
// The item models behind the property selection lists. Every list that offers the same
// catalogues shows one shared model, built once for the property settings and the loaded data
// as they stand, so that a window with many lines and hundreds of user-defined properties opens
// at once. When the hidden sets, the user-defined properties or the colours change, the next
// list gets a new model; a model made earlier stays with the lines that show it and goes with
// the last of them.

#include "foundation/properties/propertyEntries.h"

#include <QAbstractListModel>
#include <QFont>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TviewerConfigProperties;

// The entries of a selection list as an item model: the caption, and with the colour switch
// of the property settings set, the text colour of the entry's catalogue.
class TviewerPropertyEntryModel : public QAbstractListModel {
public:
    TviewerPropertyEntryModel(TviewerPropertyEntries entries,
                              const TviewerConfigProperties& properties);

    const TviewerPropertyEntries& Entries() const { return entries_; }
    // The width of the widest caption in `font`, measured once per font: every line that shows
    // the model sizes its list by it.
    int WidestCaptionWidth(const QFont& font) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    TviewerPropertyEntries entries_;
    std::vector<QVariant> foregrounds_; // per entry; empty without the colour switch
    mutable std::optional<std::pair<QFont, int>> widestCaption_; // the font, the width in it
};

class TviewerPropertyModels {
public:
    // `properties` is where lines made for hidden properties unhide them.
    explicit TviewerPropertyModels(TviewerConfigProperties& properties);
    ~TviewerPropertyModels();
    TviewerPropertyModels(const TviewerPropertyModels&) = delete;
    TviewerPropertyModels& operator=(const TviewerPropertyModels&) = delete;

    TviewerConfigProperties& properties() const { return properties_; }
    // The model of the offered catalogues as things stand now.
    std::shared_ptr<TviewerPropertyEntryModel> Model(TviewerPropertyOffer offer);

private:
    struct TInputs;
    struct TBuilt;

    TviewerConfigProperties& properties_;
    std::vector<TBuilt> built_; // models still shown, the newest of an offer last
};
