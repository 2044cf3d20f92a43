#pragma once

#include <QString>

#include <utility>

namespace qvn {

// A new widget (or other object) that carries its form name as objectName, so code and tests
// find it by the name the form knows it by.
template <class W, class... Args>
W* Named(const QString& name, Args&&... args) {
    auto* object = new W(std::forward<Args>(args)...);
    object->setObjectName(name);
    return object;
}

} // namespace qvn
