#pragma once

#include <QColor>
#include <QPalette>
#include <QProgressBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// Every progress bar of a window shows its per cent centred and readable on both the filled and
// the empty part of the bar.
namespace qvn::test {

// WCAG contrast ratio of two colours, 1 (none) to 21 (black on white).
inline double Contrast(const QColor& a, const QColor& b) {
    auto luminance = [](const QColor& c) {
        auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast WCAG asks of normal text.
inline constexpr double ReadableContrast = 4.5;

inline void ExpectGaugesCentredAndReadable(QWidget& window) {
    SCOPED_TRACE(window.objectName().toStdString());
    for (QProgressBar* gauge : window.findChildren<QProgressBar*>()) {
        SCOPED_TRACE(gauge->objectName().toStdString());
        EXPECT_EQ(gauge->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        EXPECT_TRUE(gauge->isTextVisible());
        // A style sheet draws the text where the alignment says and ignores the palette.
        EXPECT_TRUE(gauge->styleSheet().isEmpty()) << gauge->styleSheet().toStdString();
        const QPalette palette = gauge->palette();
        EXPECT_GE(Contrast(palette.color(QPalette::HighlightedText), palette.color(QPalette::Highlight)),
                  ReadableContrast)
            << "on the filled part";
        EXPECT_GE(Contrast(palette.color(QPalette::Text), palette.color(QPalette::Base)), ReadableContrast)
            << "on the empty part";
    }
}

} // namespace qvn::test
