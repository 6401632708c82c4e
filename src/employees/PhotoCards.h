#pragma once

#include "employees/EmployeeSelection.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace employees {

// The employees' images as cards: the photos of 员工列表 and the pictures of 图片, each with its
// employee's data beside it, and the images one at a time for the picture viewer. Only reads.
// A card list holds no image: images are read by ID for the cards on show or being printed.

enum class CardKind {
    Pictures,   // rows of 图片, with the employee whose number they carry
    Photos,     // employees with a photo
};

// What the browser's 项目组合框 offers, in its order: a kind of card, narrowed for pictures to
// one type; a separator entry shows nothing.
struct CardListEntry {
    QString text;
    std::optional<CardKind> kind;   // nullopt: the separator
    QString pictureType;            // empty: pictures of every type
};
const std::vector<CardListEntry>& cardListEntries();

// What the browser's 条件组合框 offers: the employee column its value is the beginning of.
struct CardSearchField {
    QString text;
    QString column;   // of 员工列表
    bool department = false;   // the value is a department entry "code>>name"; its code counts
};
const std::vector<CardSearchField>& cardSearchFields();

// Which cards: the kind, the picture type and the employees whose cards they are.
struct PhotoCardFilter {
    CardKind kind = CardKind::Photos;
    QString pictureType;            // pictures of this type only; empty for every type
    EmployeeSelection employees;    // its order is not used: cards come by employee ID
};

// The filter for an entry and an optional search: the search field's column begins with the value
// (for a department, with the code of the entry "code>>name"). An empty value still asks for a value
// in that column.
PhotoCardFilter cardFilter(const CardListEntry& entry, const CardSearchField* field = nullptr,
                           const QString& value = {});

// One card's texts, as the card shows them: dates as date texts, the empty date empty.
struct PhotoCard {
    qint64 id = 0;   // 图片.ID for pictures, 员工列表.ID for photos
    QString number;
    QString name;
    QString department;
    // Beside the four lower labels: picture name, type, creation date and description; or birth
    // date, ID-card number, title and post.
    std::array<QString, 4> details;
};

struct PhotoCards {
    CardKind kind = CardKind::Photos;
    std::vector<PhotoCard> cards;   // by employee ID, then picture ID
    bool ok = true;                 // false when the statement failed
};

// Reads the cards the filter selects. A picture whose employee number matches no employee has
// no card.
PhotoCards readPhotoCards(const PhotoCardFilter& filter);

// The stored bytes of a card's image, unchanged; empty when there is none.
QByteArray cardImage(CardKind kind, qint64 id);
using CardImages = std::function<QByteArray(qint64 id)>;
CardImages storedCardImages(CardKind kind);

// The picture viewer's image: one picture of 图片 with its employee, or one employee's photo.
struct ViewerImage {
    qint64 id = 0;
    QString number;
    QString name;
    QString type;   // 图片类型, or "员工照片" for a photo
    QByteArray bytes;
};

// Which image: the one with this ID, the next above it or the next below it, in ID order over the
// whole table (pictures with an employee; employees whose photo is neither missing nor empty).
enum class ViewerStep { At, Next, Previous };
std::optional<ViewerImage> readViewerImage(CardKind kind, qint64 id, ViewerStep step = ViewerStep::At);

// The lowest and highest ID the viewer steps over; both 0 when there is none.
struct ViewerIdRange {
    qint64 lowest = 0;
    qint64 highest = 0;
};
ViewerIdRange viewerIdRange(CardKind kind);

}  // namespace employees
