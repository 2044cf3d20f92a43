#pragma once

#include <QColor>

// The calm colours of the power-flow pictures, meant for a light background.
namespace qvn::flow_pictures::palette {

inline const QColor Ink{0x45, 0x5A, 0x64};   // outlines and symbols
inline const QColor Face{0xEC, 0xEF, 0xF1};  // fronts of the equipment
inline const QColor Shelf{0xFA, 0xFB, 0xFC}; // slots of the load cabinet
inline const QColor Mains{0x00, 0x89, 0x7B}; // the sine of the AC source
inline const QColor Bus{0x60, 0x7D, 0x8B};   // the DC bus bar
inline const QColor BusShine{0x90, 0xA4, 0xAE};
inline const QColor Track{0xCF, 0xD8, 0xDC}; // the line under the arrows
inline const QColor Flow{0x43, 0xA0, 0x47};  // arrows of the plant, lamps of the load
inline const QColor Charge{0x1E, 0x88, 0xE5};
inline const QColor ChargeLight{0xBB, 0xDE, 0xFB};
inline const QColor Discharge{0xFB, 0x8C, 0x00};
inline const QColor DischargeLight{0xFF, 0xE0, 0xB2};

} // namespace qvn::flow_pictures::palette
