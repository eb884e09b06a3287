/*
 * Builds the entry models for the selection lists and shares them among lines. Each request takes
 * a snapshot of the settings and data the entries depend on and compares it with the snapshots of
 * models still in use; a match is reused, otherwise a new model is built. Lines own the models
 * through shared pointers, while the cache holds weak ones. A model's entries never change after
 * construction, so lines showing it need no update signals.
 */
#include "widgets/propertyLines/propertyModels.h"

#include "foundation/defaultedComparison.h"
#include "foundation/properties/propertySettings.h"
#include "views/paintStyle.h"

#include <QBrush>
#include <QFontMetrics>
#include <algorithm>
#include <array>

TviewerPropertyEntryModel::TviewerPropertyEntryModel(TviewerPropertyEntries entries,
                                                     const TviewerConfigProperties& properties)
    : entries_(std::move(entries)) {
    if (!properties.useColorCombo)
        return;
    // One element per entry, in the same order, because data() uses the row as index for both. An
    // entry without a colour gets an invalid QVariant, which leaves the view's normal text colour.
    foregrounds_.reserve(entries_.size());
    for (const TviewerPropertyEntry& entry : entries_) {
        const std::optional<TColor> color = PropertyEntryColor(entry.prop, properties);
        foregrounds_.push_back(color ? QVariant(QBrush(ToQColor(*color))) : QVariant());
    }
}

int TviewerPropertyEntryModel::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invalid root index has rows.
    return parent.isValid() ? 0 : int(entries_.size());
}

QVariant TviewerPropertyEntryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(entries_.size()))
        return {};
    if (role == Qt::DisplayRole)
        return entries_[std::size_t(index.row())].caption;
    if (role == Qt::ForegroundRole && !foregrounds_.empty())
        return foregrounds_[std::size_t(index.row())];
    return {};
}

int TviewerPropertyEntryModel::WidestCaptionWidth(const QFont& font) const {
    // Only the last font is remembered, so asking for two fonts in turn measures every caption
    // each time.
    if (!widestCaption_ || widestCaption_->first != font) {
        const QFontMetrics metrics(font);
        int widest = 0;
        for (const TviewerPropertyEntry& entry : entries_)
            widest = std::max(widest, metrics.horizontalAdvance(entry.caption));
        widestCaption_.emplace(font, widest);
    }
    return widestCaption_->second;
}

// Everything a model's entries and colours depend on besides the catalogues themselves.
struct TviewerPropertyModels::TInputs {
    TviewerExportPropertyAGSet hiddenOperations;
    TviewerExportPropertyOrderSet hiddenOrders;
    TviewerExportPropertyResourceSet hiddenResources;
    // The arrays hold operations, orders and resources in that order.
    std::array<int, 3> highestUserIndex;
    std::array<int, 3> dataCount;
    std::array<bool, 3> dataDefault;
    bool useColorCombo;
    std::array<TColor, 3> colors;
    friend bool operator==(const TInputs&, const TInputs&) VIEWER_DEFAULTED_COMPARISON;

    explicit TInputs(const TviewerConfigProperties& properties)
        : hiddenOperations(properties.ignorePropOperations),
          hiddenOrders(properties.ignorePropOrders),
          hiddenResources(properties.ignorePropRes), highestUserIndex{maxUserIndexAG.Value(),
                                                                      maxUserIndexOrder.Value(),
                                                                      maxUserIndexRes.Value()},
          dataCount{}, dataDefault{},
          useColorCombo(properties.useColorCombo), colors{properties.colorOperations,
                                                          properties.colorOrders,
                                                          properties.colorRes} {
        for (TviewerPropType kind :
             {TviewerPropType::ptAG, TviewerPropType::ptOrder, TviewerPropType::ptResource}) {
            // The kind's value is the array index, so the three kinds must have values from 0 to
            // 2.
            const auto k = std::size_t(kind);
            // Both callbacks are optional: without them the count is 0 and the data counts as
            // default.
            dataCount[k] = OnGetAdditionalPropertyCount ? OnGetAdditionalPropertyCount(kind) : 0;
            dataDefault[k] = !OnIsAdditionalPropertyDefault || OnIsAdditionalPropertyDefault(kind);
        }
    }
};

struct TviewerPropertyModels::TBuilt {
    TviewerPropertyOffer offer;
    TInputs inputs;
    std::weak_ptr<TviewerPropertyEntryModel> model;
};

TviewerPropertyModels::TviewerPropertyModels(TviewerConfigProperties& properties)
    : properties_(properties) {}

// Defined here because destroying the vector needs the complete TBuilt, which the header only
// declares.
TviewerPropertyModels::~TviewerPropertyModels() = default;

std::shared_ptr<TviewerPropertyEntryModel>
TviewerPropertyModels::Model(TviewerPropertyOffer offer) {
    // Expired models are dropped first, so that lock() below returns a live one.
    std::erase_if(built_, [](const TBuilt& built) { return built.model.expired(); });
    const TInputs inputs(properties_);
    // Searched from the newest. After settings are changed back, an older model still shown by
    // some line matches again and is reused.
    for (auto built = built_.rbegin(); built != built_.rend(); ++built)
        if (built->offer == offer && built->inputs == inputs)
            return built->model.lock();
    auto model = std::make_shared<TviewerPropertyEntryModel>(
        BuildPropertyEntries(offer, properties_), properties_);
    // Stored as a weak pointer, so the caller must hold the returned one or the model is
    // destroyed.
    built_.push_back({offer, inputs, model});
    return model;
}
