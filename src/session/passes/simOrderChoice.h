#pragma once
// The choice of simulation orders, without widgets: which customer orders the list offers under
// the two filter boxes, the texts of a row, the ticks with the "Alle" box, and the ERP items of
// the list's context menu.

#include "foundation/settings/configTypes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class TviewerData;
class TviewerDataKundenAuftrag;

// A column: caption (message id), width (0: the default), right-aligned.
struct TviewerSimOrderColumn {
    const char* caption;
    int width;
    bool rightAligned;
};
const QList<TviewerSimOrderColumn>& SimOrderColumns();

// Which kinds of customer order the list shows besides the ordinary ones.
struct TviewerSimOrderFilter {
    bool showOffers = false;
    bool showCallOrders = false;
};
// The filter boxes of a session's first choice of simulation orders: every kind shown.
inline constexpr TviewerSimOrderFilter SimOrderBoxesAtStart{.showOffers = true,
                                                            .showCallOrders = true};

// A simulated customer order that passes the offer filter (offers shown, or no offer) and the
// call-order filter (call orders shown, or no call order).
bool SimOrderListed(const TviewerDataKundenAuftrag& line, const TviewerSimOrderFilter& filter);
// The listed customer orders in data order.
QList<TviewerDataKundenAuftrag*> ListedSimOrders(const TviewerData& data,
                                                 const TviewerSimOrderFilter& filter);
// The cells of a row (rowIndex from 0; the first cell is the running number).
QStringList SimOrderRowTexts(const TviewerDataKundenAuftrag& line, int rowIndex);

// The tick of every row and the "Alle" box over them. A fill takes the orders' proposals and
// loses the ticks given by hand; "Alle" sets every row; a row's change greys "Alle".
class TviewerSimOrderTicks {
public:
    enum class TAllState { unchecked, checked, partial };

    void Fill(const QList<TviewerDataKundenAuftrag*>& rows);
    void SetAll(bool checked);
    void SetRow(int row, bool checked);
    bool Row(int row) const { return ticks_[std::size_t(row)]; }
    TAllState allState() const { return all_; }
    const QList<TviewerDataKundenAuftrag*>& rows() const { return rows_; }
    // `CreateSelectedOrderList`: the ticked customer orders in row order.
    QList<TviewerDataKundenAuftrag*> CreateSelectedOrderList() const;

private:
    QList<TviewerDataKundenAuftrag*> rows_;
    std::vector<bool> ticks_;
    TAllState all_ = TAllState::unchecked;
};

// The context menu's ERP items for the configured ERP.
struct TviewerSimOrderErpItems {
    bool showVisible = false;
    bool editVisible = false;
    QString showCaption; // translated, the ERP's name put in
    QString editCaption;
};
TviewerSimOrderErpItems SimOrderErpItems(TviewerERPType erp);
