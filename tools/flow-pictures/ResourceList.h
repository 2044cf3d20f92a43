#pragma once

#include <QString>
#include <QStringList>

// The resource file that hands the pictures to the console's forms.
namespace qvn::flow_pictures {

// The text of a .qrc listing files (relative to the .qrc's own folder) under ResourcePrefix.
QString resourceListText(const QStringList& files);

} // namespace qvn::flow_pictures
