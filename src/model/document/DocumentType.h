#pragma once

#include <QString>

// The file types of single exported panels, as the desktop's shared MIME database knows
// them (resources/vantrel-mime.xml declares both).
struct DocumentType {
    // A standard panel.
    static const DocumentType& panel();
    // An interactive or questionnaire panel.
    static const DocumentType& interactivePanel();

    QString identifier;
    QString mimeType;
    // Without the dot.
    QString suffix;
};
