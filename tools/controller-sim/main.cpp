/*
 * Parses the simulator's options, starts it, prints its endpoints and runs the event loop until
 * the simulator asks to quit.
 */
#include "ConsoleStreams.h"
#include "SimOptions.h"
#include "Simulator.h"

#include <QCoreApplication>

namespace {
constexpr int ExitCannotStart = 1;
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("controller-sim"));

    const sim::SimOptionsParse parsed = sim::ParseSimOptions(QCoreApplication::arguments());
    if (!parsed.options) {
        // A parse that ends the run with exit code 0 prints its trimmed message on standard
        // output; any other exit code prints it on standard error.
        if (parsed.exitCode == 0)
            sim::PrintOut(parsed.message.trimmed());
        else
            sim::PrintError(parsed.message);
        return parsed.exitCode;
    }
    sim::Simulator simulator(*parsed.options);
    QString error;
    if (!simulator.start(&error)) {
        sim::PrintError(QStringLiteral("controller-sim: ") + error);
        return ExitCannotStart;
    }
    for (const QString& line : simulator.endpointDescriptions())
        sim::PrintOut(line);
    QObject::connect(&simulator, &sim::Simulator::quitRequested, &app, &QCoreApplication::quit);
    return app.exec();
}
