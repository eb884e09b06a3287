// genplan: writes the exchange files of a generated plan into a folder.
//
//   genplan --out <folder> [--operations <count>] [--seed <number>] [--purchase-orders]
//           [--production-lists]
//   genplan --out <folder> --sample
//
// The count of operations sets the plan's size (orders a fifth of it, machines a hundredth);
// the same count and seed give byte-identical files. --purchase-orders writes the purchases as
// the ERP's purchase orders and relocations instead of purchases and proposals;
// --production-lists writes the operations as the orders' production lists. --sample writes
// the sample plan of the repository's samples folder instead of a generated one.

#include "exchangeFiles.h"
#include "foundation/exceptions.h"
#include "planBuilder.h"
#include "samplePlan.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <cstdlib>

namespace {

struct TGenOptions {
    QString folder;
    int operations = 0;
    quint64 seed = 0;
    TGenFileForms forms;
    bool sample = false;
};

[[noreturn]] void ExitWithUsageError(const QString& message) {
    QTextStream(stderr) << "genplan: " << message << " See genplan --help.\n";
    std::exit(2);
}

// Reads the options; prints the reason and ends the program when they are not usable.
TGenOptions ParseOptions(const QCoreApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes the exchange files of a generated plan of the standard interface."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"),
                                 QStringLiteral("Folder that receives the files."),
                                 QStringLiteral("folder"));
    const QCommandLineOption operations(
        QStringLiteral("operations"),
        QStringLiteral("Number of operations; orders are a fifth, machines a hundredth of it."),
        QStringLiteral("count"), QStringLiteral("100000"));
    const QCommandLineOption seed(
        QStringLiteral("seed"), QStringLiteral("Seed of the plan; the base date follows from it."),
        QStringLiteral("number"), QStringLiteral("1"));
    const QCommandLineOption purchaseOrders(
        QStringLiteral("purchase-orders"),
        QStringLiteral("Writes purchase orders and relocations in place of purchases."));
    const QCommandLineOption sample(
        QStringLiteral("sample"),
        QStringLiteral("Writes the sample plan, a small company of fixed records."));
    const QCommandLineOption productionLists(
        QStringLiteral("production-lists"),
        QStringLiteral("Writes the orders' production lists in place of the operations."));
    parser.addOptions({out, operations, seed, purchaseOrders, productionLists, sample});
    parser.process(app);

    TGenOptions options;
    bool operationsValid = false;
    bool seedValid = false;
    options.folder = parser.value(out);
    options.operations = parser.value(operations).toInt(&operationsValid);
    options.seed = parser.value(seed).toULongLong(&seedValid);
    options.sample = parser.isSet(sample);
    if (parser.isSet(purchaseOrders))
        options.forms.purchases = TGenPurchaseForm::PurchaseOrders;
    if (parser.isSet(productionLists))
        options.forms.operations = TGenOperationForm::ProductionList;
    if (options.folder.isEmpty())
        ExitWithUsageError(QStringLiteral("--out names no folder."));
    if (!operationsValid || options.operations < 1)
        ExitWithUsageError(QStringLiteral("--operations needs a count of at least 1."));
    if (!seedValid)
        ExitWithUsageError(QStringLiteral("--seed needs a whole number."));
    return options;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("genplan"));
    const TGenOptions options = ParseOptions(app);
    QTextStream out(stdout);
    try {
        QElapsedTimer timer;
        timer.start();
        const TGenPlan plan =
            options.sample
                ? BuildSamplePlan()
                : BuildPlan(TGenPlanSize::FromOperations(options.operations), options.seed);
        const std::vector<TGenWrittenFile> files =
            WriteExchangeFiles(plan, options.folder, options.forms);
        qint64 bytes = 0;
        for (const TGenWrittenFile& file : files) {
            out << qSetFieldWidth(40) << Qt::left << file.name << qSetFieldWidth(10) << Qt::right
                << file.records << qSetFieldWidth(14) << file.bytes << qSetFieldWidth(0) << '\n';
            bytes += file.bytes;
        }
        out << files.size() << " files, " << bytes << " bytes: " << plan.operations.size()
            << " operations in " << plan.orders.size() << " orders on " << plan.resources.size()
            << " resources, written in " << timer.elapsed() << " ms\n";
    } catch (const EViewerError& error) {
        QTextStream(stderr) << error.Message() << '\n';
        return 1;
    }
    return 0;
}
