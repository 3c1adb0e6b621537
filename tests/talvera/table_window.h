// A table run's window for the table workbook tests: the table tab of a
// mode with two inputs to iterate, and the documents folder a test writes
// workbooks to.
#pragma once

#include <QListWidget>
#include <QMenu>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "calculation/flex_grid.h"
#include "front_end_harness.h"
#include "scripted_engine.h"
#include "shell/mode_menus.h"

namespace talvera::testing {

// A window with the table tab of a mode whose inputs FIRST and SECOND are
// iterated over 1..first and 1..second, with further fixed inputs and as
// many outputs as asked.
class TableWindow {
  public:
    TableWindow(int fixed_inputs, int outputs, double output_value = 1) : h(engine) {
        FakeMode mode{.id = 3005, .category = 1, .name = "TABLE MODE"};
        mode.inputs = {FakeInput{.id = 1, .type = 0, .name = "FIRST", .maximum = 1000},
                       FakeInput{.id = 2, .type = 0, .name = "SECOND", .maximum = 1000}};
        for (int i = 0; i < fixed_inputs; ++i)
            mode.inputs.push_back(FakeInput{.id = static_cast<short>(100 + i), .type = 0,
                                            .name = "FIXED " + std::to_string(i),
                                            .maximum = 10, .default_value = 1});
        for (int i = 0; i < outputs; ++i)
            mode.outputs.push_back(FakeOutput{.id = static_cast<short>(2000 + i), .type = 0,
                                              .name = "OUT " + std::to_string(i),
                                              .value = output_value});
        FakeModel model{.id = 21, .title = "GRID"};
        model.modes = {mode};
        engine.models = {model};
        const auto models = h.folder.path() / "models";
        std::filesystem::create_directories(models);
        h.startIn(models.string());
        OpenListedModel(*h.window, "GRID");
        h.window->modeMenus().tableParent(1)->actions().at(1)->trigger();
        for (const char* input : {"FIRST", "SECOND"}) pick(calc().lstInPickList, input);
        while (calc().lstOutPickList->count() > 0) {
            calc().lstOutPickList->setCurrentRow(0);
            calc().pickListEnter(calc().lstOutPickList);
        }
    }
    ~TableWindow() { h.window->close(); }

    frmMain& calc() { return h.calc(); }
    void pick(QListWidget* list, const QString& name) {
        list->setCurrentItem(list->findItems(name, Qt::MatchExactly).front());
        calc().pickListEnter(list);
    }
    // FIRST over 1..first and SECOND over 1..second, step 1.
    void iterate(int first, int second) {
        for (const auto& [row, count] : {std::pair{1, first}, std::pair{2, second}}) {
            calc().fgTable->setText(row, 6, "1");
            calc().fgTable->setText(row, 7, QString::number(count));
            calc().fgTable->setText(row, 8, "1");
        }
    }
    bool tableFileWritten() const {
        return !std::filesystem::is_empty(h.front_end.table_dir);
    }
    // Workbooks written below folder.
    static std::vector<std::filesystem::path> workbooksIn(const std::filesystem::path& folder) {
        std::vector<std::filesystem::path> books;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.path().extension() == ".xlsx") books.push_back(entry.path());
        return books;
    }

    ScriptedEngine engine;
    Harness<ScriptedEngine> h;
};

// The documents folder for one test, through the environment.
class DocumentsFolder {
  public:
    explicit DocumentsFolder(const std::filesystem::path& folder) {
        qputenv("XDG_DOCUMENTS_DIR", QByteArray::fromStdString(folder.string()));
    }
    ~DocumentsFolder() { qunsetenv("XDG_DOCUMENTS_DIR"); }
    DocumentsFolder(const DocumentsFolder&) = delete;
    DocumentsFolder& operator=(const DocumentsFolder&) = delete;
};

}  // namespace talvera::testing
