#pragma once

#include <QDialog>
#include <QHash>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class Grid;
class PictureBox;
}  // namespace ui

namespace employees {

struct SubRecordForm;
struct SubRecordKind;

// The window in which one employee's records of one kind are added, changed and deleted. Job
// changes and transfers also move the employee's own post or department, in the same transaction.
class SubRecordDialog : public QDialog {
    Q_OBJECT
public:
    SubRecordDialog(int kind, const QString& employeeNumber, qint64 employeeId, QWidget* parent = nullptr);

    ui::Grid* grid() const { return m_grid; }
    int selectedRow() const { return m_row; }

    void chooseRow(int row);
    void addRecord();
    void changeRecord();
    void deleteRecord();
    void cancelChoice();   // 取消: back to adding, every input empty

Q_SIGNALS:
    // After a record was stored or deleted: the editor reloads its page of this kind.
    void recordsChanged();
    // After a job change or transfer moved the employee: 职务 with the post, or 部门 with
    // code + ">>" + name.
    void employeeChanged(const QString& field, const QString& text);

private:
    enum class Action { Add, Change };
    void buildInputs(QWidget* panel);
    bool checkInputs();
    void store(Action action);
    void reload();
    void backToAdding(bool clearInputs);
    QString inputText(const QString& column) const;
    void setInputText(const QString& column, const QString& text);
    void setReleaseEnabled(bool on);

    const SubRecordKind& m_kind;
    const SubRecordForm& m_form;
    QString m_number;
    qint64 m_employeeId;
    int m_row = -1;   // the chosen grid row; -1 while adding

    ui::Grid* m_grid = nullptr;
    QHash<QString, QWidget*> m_inputs;   // by column
    QCheckBox* m_release = nullptr;
    ui::PictureBox* m_picture = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace employees
