// The calculators program: one window of seven calculators over the engine's
// calculators, which are bound by name from the engine library in the
// program's folder when the first calculation needs them. It takes no
// arguments and keeps nothing between runs.
#include <QApplication>

#include "calculator_window.h"
#include "engine_library.h"
#include "sidecalc/ready_answer.h"
#include "user_messages.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The help window and the message boxes carry the program's icon too.
    QApplication::setWindowIcon(sidecalc::CalculatorWindow::ProgramIcon());
    const QString folder = QCoreApplication::applicationDirPath();
    sidecalc::EngineLibrary engine(sidecalc::EngineLibraryPath(folder.toStdString()));
    sidecalc::MessageBoxes messages;
    sidecalc::CalculatorWindow window(engine, messages, folder + QStringLiteral("/help/sidecalc"));
    messages.SetOwner(&window);
    window.show();
    // A starter waiting for the window hears once the window takes input.
    sidecalc::AnswerReadyHandshakeAfterFirstTurn();
    return app.exec();
}
