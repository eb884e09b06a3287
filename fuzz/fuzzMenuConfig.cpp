// The planner's menu and tool-bar layout file, read onto a small menu and written back.

#include "fuzzHarness.h"
#include "session/menus/configMenu.h"

// Builds a three-entry menu list in code, reads the input over it as the layout file, then fetches
// the button entries, sorts and saves, so that whatever the load left in the list goes through
// those steps too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return RunFuzzInput(data, size, [](TFuzzInput& input) {
        TviewerConfigMenuList list;
        const auto item = [](const char* name, const char* caption, int shortCut, bool separator) {
            return TviewerMenuWalkItem{.name = QString::fromUtf8(name),
                                       .caption = QString::fromUtf8(caption),
                                       .shortCut = shortCut,
                                       .visible = true,
                                       .separator = separator};
        };
        // A plain entry, a separator without a caption and an entry with a shortcut: the layout
        // meets each kind.
        list.CreateFromMainMenu({item("Importieren1", "Öffnen...", 0, false),
                                 item("Datei1N1", "", 0, true),
                                 item("Schlieen1", "", 0x4057, false)},
                                TviewerERPType::erpAbas, TviewerAbasImportFormat::vaiEDP);
        list.LoadFromFile(input.folder.Write(QStringLiteral("vorlixMenu.qmf"), input.bytes));
        list.ButtonEntries();
        list.SortByMenuOrder();
        // The second file name leaves the input in vorlixMenu.qmf as it was.
        list.SaveToFile(input.folder.FilePath(QStringLiteral("written.qmf")));
    });
}
