#pragma once
// The settings a chart draws with, handed to it by its owner as a delegate is handed its style
// option: the drawing section (colours, heights, fonts, switches) and the title and information
// elements. A chart reads its settings only through its style, never through the program's
// settings object, so that its owner decides what it draws with (a print, a preview, a test with
// other colours).
//
// The style reads the sections it was built from and cannot change them. It refers to them
// instead of copying them: a setting changed in the settings window or by a command shows at the
// chart's next drawing without every owner handing a new style on.

#include "foundation/settings/config.h"

class TviewerChartStyle {
public:
    // The style of a settings object, which must outlive the style.
    static TviewerChartStyle FromConfig(const TConfig& config) { return TviewerChartStyle(config); }

    // Colours, heights, fonts and switches: the drawing section.
    const TviewerDrawingSettings* operator->() const { return settings_; }
    const TviewerDrawingSettings& operator*() const { return *settings_; }

    // The two further sections a chart obeys: how work is laid over the calendar and which
    // earliest starts count (simulation), and what a drag or a click may do to a bar (moves).
    const TviewerSimulationSettings& simulation() const { return *settings_; }
    const TviewerMoveSettings& moves() const { return *settings_; }
    // The whole settings that a bar moved by hand hands to the data model, whose moves still
    // read several sections. Not for drawing.
    const TConfigValues& dataMoveSettings() const { return *settings_; }

    // The owned element lists of the settings.
    const TOrderTitleConfigList& orderTitleElems() const { return *settings_->orderTitleElems; }
    const TviewerResourceTitleConfigList& resourceTitleElems() const {
        return *settings_->resourceTitleElems;
    }
    const TviewerOrderAGInfoList& orderAGInfos() const { return *settings_->orderAGInfos; }
    const TviewerEmbedInfoList& resourceEmbedAGInfos() const {
        return *settings_->resourceEmbedAGInfos;
    }
    const TviewerEmbedInfoList& projectsAGinfos() const { return *settings_->projectsAGinfos; }
    const TviewerAllocTableInfoList& infoInfos() const { return *settings_->infoInfos; }

private:
    explicit TviewerChartStyle(const TConfig& config) : settings_(&config) {}

    const TConfig* settings_;
};
