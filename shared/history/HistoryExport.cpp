#include "HistoryExport.h"

namespace qvn {

QString OutputFolder() {
    return {};
}

HistoryExportResult HistoryExportWorkbook(const HistorySheet&, const QString&, const QString&, const QString&,
                                          const QDateTime&) {
    return {{}, QStringLiteral("not written")};
}

} // namespace qvn
