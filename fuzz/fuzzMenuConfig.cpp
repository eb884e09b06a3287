// The planner's menu and tool-bar layout file, read onto a small menu and written back.

#include "fuzzHarness.h"
#include "session/menus/configMenu.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return RunFuzzInput(data, size, [](TFuzzInput& input) {
        TviewerConfigMenuList list;
        list.CreateFromMainMenu({{.name = QStringLiteral("Importieren1"), .caption = "Öffnen..."},
                                 {.name = QStringLiteral("Datei1N1"), .separator = true},
                                 {.name = QStringLiteral("Schlieen1"), .shortCut = 0x4057}},
                                TviewerERPType::erpAbas, TviewerAbasImportFormat::vaiEDP);
        list.LoadFromFile(input.folder.Write(QStringLiteral("vorlixMenu.qmf"), input.bytes));
        list.ButtonEntries();
        list.SortByMenuOrder();
        list.SaveToFile(input.folder.FilePath(QStringLiteral("written.qmf")));
    });
}
