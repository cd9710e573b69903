#pragma once

#include <QTranslator>

// The few texts of Qt's file dialog that Qt's French translation leaves in English (the
// kind of a folder or a file in the list: "Folder", "File"…), in French.
class MissingFrench final : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override;
    bool isEmpty() const override { return false; }
};
