#pragma once

#include "employees/PhotoCards.h"

#include <QDialog>
#include <QImage>
#include <optional>

class QLabel;
class QPushButton;

namespace employees {

class EmployeeEditorDialog;

// "图片浏览": one image at a time, stretched over the panel, with its employee and its type and own
// size in the status bar. 上一张 and 下一张 step through the whole table in ID order: every picture
// that has an employee, or every employee with a photo.
class PictureViewerWindow : public QDialog {
    Q_OBJECT
public:
    // Shows the image of this ID first; without one the panel stays empty.
    PictureViewerWindow(CardKind kind, std::optional<qint64> firstId, QWidget* parent = nullptr);

    qint64 currentId() const { return m_currentId; }
    const QImage& image() const { return m_image; }
    QString statusText(int pane) const;

    void showPrevious();
    void showNext();
    void exportImage();

private:
    // Shows the image found; when there is none everything stays as it is.
    void showImage(qint64 id, ViewerStep step);

    CardKind m_kind;
    qint64 m_currentId = 0;
    QImage m_image;
    QLabel* m_panel = nullptr;
    QLabel* m_panes[2] = {};
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_export = nullptr;
};

// The viewer over the editor's page 证卡图片: on the picture of the grid's current row, or of its first
// row when none is current; empty when the grid has no picture rows.
void openPictureViewerFromEditor(EmployeeEditorDialog& editor);

}  // namespace employees
