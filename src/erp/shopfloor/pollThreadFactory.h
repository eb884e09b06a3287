#pragma once
// The shop-floor polling threads as the settings choose them, over the SQL layer: operating
// data from IVS, Digizeit or the text file, machine data from NAV. Each thread copies its
// configuration here, in the main thread, when it is started; a login that the statement set
// asks for at every connection is asked here too, never inside a thread. The calendar re-import
// of the machine data runs over the same connector.

#include "erp/sql/mssqlConnection.h"
#include "foundation/clock.h"
#include "session/shopfloor/shopFloorConnection.h"

class TviewerLoginPrompt;

class TviewerSqlPollThreadFactory final : public TviewerPollThreadFactory {
public:
    // clock: nullptr for the process clock.
    TviewerSqlPollThreadFactory(TSqlConnector& connector, TviewerLoginPrompt& loginPrompt,
                                const IClock* clock = nullptr)
        : connector_(connector), loginPrompt_(loginPrompt), clock_(clock) {}

    std::unique_ptr<TviewerPollThread> StartBDEThread(const TConfig& config, TDateTime lastQuery,
                                                      bool waitFirst,
                                                      TviewerBDEmessageList& messages,
                                                      TviewerShopFloorReportProc report) override;
    std::unique_ptr<TviewerPollThread> StartMDEThread(const TConfig& config, TDateTime lastQuery,
                                                      TviewerMDEnavMessageList& messages,
                                                      TviewerShopFloorReportProc report) override;
    void ReImportCalendarEntry(TviewerData& data, const TConfig& config,
                               TviewerDataRessource& resource) override;

private:
    TSqlConnector& connector_;
    TviewerLoginPrompt& loginPrompt_;
    const IClock* clock_;
};
