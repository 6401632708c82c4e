#pragma once

#include <QColor>
#include <QStyledItemDelegate>
#include <QTableView>

namespace ui {

class Grid;
class GridModel;

// How cell borders are drawn; the delegate draws them, so that one direction can go alone.
struct GridLook {
    int lines = 3;   // 0 none, 1 horizontal, 2 vertical, 3 both
    QColor lineColour{0xc0, 0xc0, 0xc0};
};

// One of the four views of a grid. Main scrolls both ways; Top shows the header rows and follows
// Main sideways; Left shows the frozen columns and follows Main up and down; Corner shows where
// both meet and never moves. All share the model, the delegate and the selection model.
class GridView : public QTableView {
    Q_OBJECT
public:
    enum class Role { Main, Top, Left, Corner };

    GridView(Grid* grid, Role role, QWidget* parent);
    Role role() const { return m_role; }

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // Makes the view take its header sizes (the margins the overlays cover) again.
    void relayout() { updateGeometries(); }

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void updateGeometries() override;

private:
    Grid* m_grid;
    Role m_role;
};

// Typed editors, centred check boxes and the grid lines.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    GridDelegate(const GridModel* model, const GridLook* look, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // Flips an editable check-box cell; true when it did.
    static bool toggle(QAbstractItemModel* model, const QModelIndex& index);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    const GridModel* m_model;
    const GridLook* m_look;
};

}  // namespace ui
