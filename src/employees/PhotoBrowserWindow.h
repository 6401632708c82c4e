#pragma once

#include "employees/PhotoCardSheet.h"

#include <QDialog>
#include <QString>
#include <memory>
#include <optional>

class QComboBox;
class QPushButton;

namespace employees {

class PhotoCardView;

// The photo and picture browser (证卡图片), a window without a caption: the employees' photos or
// pictures as a sheet of cards, narrowed by picture type and by name, short code, department or
// status. A card clicked is the selected one: 视图 shows it in "图片浏览", 导出 writes its image to a
// file. 打印 prints every card. Nothing is loaded until a kind is chosen.
class PhotoBrowserWindow : public QDialog {
    Q_OBJECT
public:
    explicit PhotoBrowserWindow(const QString& programDirectory, QWidget* parent = nullptr);
    ~PhotoBrowserWindow() override;

    PhotoCardView* sheet() const { return m_sheet; }
    // The cards of the last load, in sheet order; none before the first.
    const PhotoCards* cards() const { return m_cards.get(); }
    // The selected card (from 1), 0 for none; every load clears it.
    int selectedCard() const { return m_selected; }

    // 项目组合框: loads the entry's cards (the separator does nothing).
    void showEntry(int index);
    // The search button beside the value: the chosen kind's cards narrowed by the chosen field.
    void quickQuery();
    // A click on the sheet's row (from 1).
    void rowClicked(int row);
    void view();
    void exportImage();
    void printCards();

private:
    void fieldChosen(int index);
    void load(const PhotoCardFilter& filter);
    // The selected card when it is one of the cards loaded.
    const PhotoCard* selected() const;

    QString m_programDirectory;
    QComboBox* m_entries = nullptr;
    QComboBox* m_fields = nullptr;
    QComboBox* m_value = nullptr;
    QPushButton* m_view = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_print = nullptr;
    PhotoCardView* m_sheet = nullptr;
    PhotoCardSheet m_card;
    bool m_templateRead = false;
    std::shared_ptr<const PhotoCards> m_cards;
    int m_selected = 0;
};

// Opens the browser modally.
void openPhotoBrowser(QWidget* parent, const QString& programDirectory);

}  // namespace employees
