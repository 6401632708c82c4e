#pragma once

#include <QDialog>
#include <QPointer>
#include <optional>

class QLineEdit;
class QTreeWidget;

namespace organization {

// "部门合并": moves every employee of one department (and of its sub-departments) into another,
// then on request removes the emptied department; the main window's department tree (which may
// be null) follows.
class DepartmentMergeDialog : public QDialog {
    Q_OBJECT
public:
    explicit DepartmentMergeDialog(QTreeWidget* mainTree, QWidget* parent = nullptr);

    QTreeWidget* sourceTree() const { return m_sourceTree; }
    QTreeWidget* targetTree() const { return m_targetTree; }

    // "确定(&Y)".
    void merge();

private:
    void sourceChosen();
    void targetChosen();

    QPointer<QTreeWidget> m_mainTree;
    QTreeWidget* m_sourceTree;
    QTreeWidget* m_targetTree;
    QLineEdit* m_sourceBox;
    QLineEdit* m_targetBox;
    std::optional<qint64> m_sourceId;
    QString m_sourceCode;
    QString m_sourceName;
    QString m_targetCode;
    QString m_targetName;
};

}  // namespace organization
