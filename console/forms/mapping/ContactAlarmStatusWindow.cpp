// The dry-contact alarm status window (form TForm1).
#include "ContactAlarmStatusWindow.h"

#include "shared/forms/AlarmCheckLists.h"

namespace qvn {

TForm1::TForm1(TMain_Form& mainForm, QWidget* parent)
    : MappingWindow(mainForm, "Form1", QStringLiteral("경보접점 알람상태 "), parent) {
    // It shows the mapping as read and keeps nothing: a tick the operator could change would
    // look like a setting.
    lists->setReadOnly(true);
    FormCreate();
}

void TForm1::FormCreate() {
    showMapping();
}

} // namespace qvn
