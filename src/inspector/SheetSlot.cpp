#include "inspector/SheetSlot.h"

void SheetSlot::open(QDialog* sheet, std::function<void()> dismissed)
{
    close();
    m_sheet = sheet;
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(sheet, &QDialog::finished, sheet, [this, sheet, dismissed = std::move(dismissed)] {
        if (m_sheet != sheet)
            return;
        m_sheet = nullptr;
        dismissed();
    });
    sheet->open();
}

void SheetSlot::close()
{
    if (QDialog* sheet = m_sheet) {
        m_sheet = nullptr;
        sheet->close();
    }
}
