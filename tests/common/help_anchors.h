// Whether a page shown by a text browser names an anchor: the help tests
// check that every link and topic leads somewhere.
#pragma once

#include <QString>
#include <QTextBlock>
#include <QTextDocument>

namespace test_support {

inline bool NamesAnchor(const QTextDocument& page, const QString& name) {
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            if (part.fragment().charFormat().anchorNames().contains(name)) return true;
        }
    }
    return false;
}

}  // namespace test_support
