#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;

namespace payroll {

// "工资单打印设置": the [工资单打印信息] keys of 系统设置.ini that the pay sheet and the pay slips
// read at every print. 确定 checks and writes all of them; 取消 writes nothing.
class PaySheetSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit PaySheetSettingsDialog(QWidget* parent = nullptr);

private:
    void chooseFont();
    void confirm();

    QLineEdit* m_titleFont;
    QLineEdit* m_contentSize;
    QLineEdit* m_rowHeight;
    QLineEdit* m_columnWidth;
    QComboBox* m_paper;
    QComboBox* m_orientation;
    QListWidget* m_columns;
};

}  // namespace payroll
