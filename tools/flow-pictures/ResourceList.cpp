/*
 * Builds .qrc text: the header with ResourcePrefix, then one file element per name in list order,
 * inserted without escaping, then the closing tags.
 */
#include "ResourceList.h"

#include "console/forms/pages/FlowPictureSet.h"

namespace qvn::flow_pictures {

QString resourceListText(const QStringList& files) {
    QString text = QStringLiteral("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"%1\">\n")
                       .arg(QLatin1String(ResourcePrefix));
    for (const QString& file : files)
        text += QStringLiteral("  <file>%1</file>\n").arg(file);
    text += QStringLiteral("</qresource>\n</RCC>\n");
    return text;
}

} // namespace qvn::flow_pictures
