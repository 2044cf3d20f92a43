#pragma once

#include <QLineEdit>

// A name field whose limit counts code page 949 bytes, as the controller stores names: a Hangul
// syllable takes two of them. Typing or pasting that would take the text past the limit, or
// that brings a character the code page lacks, is refused as a full field refuses a key. Text
// set by the program is shown whole, also when it is longer, and shortening it is always
// allowed.
namespace qvn {

class Cp949Edit : public QLineEdit {
    Q_OBJECT
public:
    Cp949Edit(const char* name, int maxBytes, QWidget* parent = nullptr);

    int maxBytes() const { return limit; }
    // The text as the controller takes it.
    QByteArray bytes() const;

private:
    int limit;
};

} // namespace qvn
