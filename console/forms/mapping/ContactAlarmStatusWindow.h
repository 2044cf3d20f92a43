#pragma once

#include "MappingWindow.h"

// Shows the alarms mapped onto one dry contact as last read from the controller. The ticks can
// be changed, but nothing keeps them.
namespace qvn {

class TForm1 : public MappingWindow {
    Q_OBJECT
public:
    explicit TForm1(TMain_Form& main, QWidget* parent = nullptr);

    void FormCreate();
};

} // namespace qvn
