// The photo and picture browser and the picture viewer on a small register with the demo's photos
// and pictures: what the cards say, the filters, the selection, the exports, stepping through the
// images and the printed sheet.

#include "Builders.h"
#include "PrintCapture.h"
#include "ProgramDirFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "Pictures.h"
#include "employees/EmployeeEditorDialog.h"
#include "employees/PhotoBrowserWindow.h"
#include "employees/PhotoCardView.h"
#include "employees/PhotoCards.h"
#include "employees/PictureViewerWindow.h"
#include "ui/Grid.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using drive::click;
using drive::control;
using employees::CardKind;
using employees::PhotoBrowserWindow;
using employees::PictureViewerWindow;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedMessages;
using testsupport::ScriptedModal;
using ui::Messages;

namespace {

// Drives the photo and picture browser, the picture viewer and the employee editor's pictures page
// against a small register built in SetUp: four employees in three departments, three with a
// stored photo (one of them empty), and four rows in 图片, one belonging to no employee. The helpers
// open the browser window, read its card IDs, click a card's first row through the sheet's row
// geometry, and run a search through the three combo boxes. Scripted messages, dialogs and modal
// capture what the windows show or ask for, and a temporary directory receives the exports. Each
// test checks cards, filters, selection, export, stepping or printed text against this fixed data.
const demodata::PictureSet& demo()
{
    return demodata::pictureSet();
}

class PhotoBrowser : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        // The base SetUp must run first, since everything below writes into the database it
        // prepares.
        ProgramDirFixture::SetUp();
        // 0101 sits under 01, which the department filter cases rely on when 01 brings in 李四.
        testsupport::DepartmentBuilder()
            .add(u"01"_qs, u"办公室"_qs)
            .add(u"0101"_qs, u"文书科"_qs)
            .add(u"02"_qs, u"教务处"_qs)
            .insert();
        // 张三 has every detail the photo card shows, so the first card case can check each cell;
        // insert returns the new employee's ID.
        zhang = employee(u"E1"_qs, u"张三"_qs, u"ZS"_qs, u"01"_qs, u"在职"_qs)
                    .set(u"照片", demo().malePhotos[0])
                    .set(u"出生年月", u"1980-05-06"_qs)
                    .set(u"身份证", u"110101198005061234"_qs)
                    .set(u"职称", u"工程师"_qs)
                    .set(u"职务", u"科长"_qs)
                    .insert();
        // Born on the empty date: the card shows no date.
        li = employee(u"E2"_qs, u"李四"_qs, u"LS"_qs, u"0101"_qs, u"在职"_qs)
                 .set(u"照片", demo().femalePhotos[1])
                 .set(u"出生年月", u"1900-01-01"_qs)
                 .insert();
        // 王五 has no photo set, so he gets no photo card. 赵六's photo is set to the empty text just
        // below; the browser still shows it as a card, but the viewer skips it.
        wang = employee(u"E3"_qs, u"王五"_qs, u"WW"_qs, u"02"_qs, u"离职"_qs).insert();   // no photo
        zhao = employee(u"E4"_qs, u"赵六"_qs, u"ZL"_qs, u"02"_qs, u"离职"_qs).insert();
        // A photo stored empty: a card, but nothing the viewer steps to.
        exec(u"update 员工列表 set 照片='' where ID=" + QString::number(zhao));

        // IDs follow insertion order: idCard, party, contract, orphan. The viewer steps in this
        // order, while the browser lists idCard, contract, party.
        idCard = picture(u"E1"_qs, u"身份证"_qs, u"员工证照"_qs, u"2020-01-02"_qs, demo().papers[0]);
        // The party's date is 1900-01-01, which the card and print tests expect to show as empty.
        party = picture(u"E2"_qs, u"年会"_qs, u"宣传图片"_qs, u"1900-01-01"_qs, demo().publicity[0]);
        contract = picture(u"E1"_qs, u"合同"_qs, u"其他图片"_qs, u"2021-03-04"_qs, demo().other[0]);
        // The highest ID belongs to nobody.
        orphan = picture(u"E9"_qs, u"孤儿"_qs, u"其他图片"_qs, u"2022-01-01"_qs, demo().other[1]);
    }

    // Returns the builder before insert, so SetUp can add further fields first.
    static testsupport::EmployeeBuilder employee(const QString& number, const QString& name, const QString& code,
                                                 const QString& department, const QString& status)
    {
        testsupport::EmployeeBuilder b;
        b.number(number).name(name).shortCode(code).department(department).status(status);
        return b;
    }

    // Inserts one 图片 row with bound values, including the raw image bytes and a description made
    // of the name followed by 的说明, then reads back max(ID) right after the insert.
    qint64 picture(const QString& number, const QString& name, const QString& type, const QString& date,
                   const QByteArray& bytes)
    {
        EXPECT_TRUE(db().execute(u"insert into 图片(员工编号,图片名称,图片类型,创建日期,图片说明,图片) values(?,?,?,?,?,?)"_qs,
                                 QVariantList{number, name, type, date, QString(name + u"的说明"), bytes}))
            << db().lastError().toStdString();
        return scalar(u"select max(ID) from 图片"_qs).toLongLong();
    }

    std::unique_ptr<PhotoBrowserWindow> openBrowser()
    {
        // The window is shown so its controls are laid out, which clickCard needs for row
        // geometry.
        auto browser = std::make_unique<PhotoBrowserWindow>(home().root());
        browser->show();
        return browser;
    }

    // A browser that has loaded nothing has no cards object, and that reads here as an empty list.
    static QList<qint64> cardIds(const PhotoBrowserWindow& browser)
    {
        QList<qint64> ids;
        if (browser.cards())
            for (const employees::PhotoCard& card : browser.cards()->cards)
                ids << card.id;
        return ids;
    }

    // A click on the first row of card k, where the user sees it.
    static void clickCard(PhotoBrowserWindow& browser, int card)
    {
        employees::PhotoCardView* sheet = browser.sheet();
        // Scrolling first brings the row into view, so rowRect is valid and the click lands inside
        // the viewport.
        sheet->scrollToCard(card);
        // Each card takes eight sheet rows, so card k's first row is row (k-1)*8+3: card 1 at row
        // 3, card 3 at row 19. The click falls 300 pixels in from that row's left edge.
        const QRect row = sheet->rowRect((card - 1) * 8 + 3);
        ASSERT_TRUE(row.isValid());
        QTest::mouseClick(sheet->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 300, row.center().y()));
    }

    static void search(PhotoBrowserWindow& browser, const QString& entry, const QString& field, const QString& value)
    {
        drive::choose(&browser, u"项目组合框"_qs, entry);
        drive::choose(&browser, u"条件组合框"_qs, field);
        // Only a non-empty value is chosen in the value box; an empty one leaves the box untouched
        // before the search.
        if (!value.isEmpty())
            drive::choose(&browser, u"值组合框"_qs, value);
        click(&browser, u"查询按钮"_qs);
    }

    // The information box the browser uses for hints, with a single OK button, in the form
    // messages.last() is compared against.
    static Messages::Box hint(const QString& text)
    {
        return {text, u"温馨提示"_qs, Messages::Icon::Information, Messages::Buttons::Ok};
    }

    // These intercept message boxes, file dialogs and modal windows for the test's lifetime; the
    // temporary directory and everything exported into it go with the fixture.
    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    ScriptedModal modal;
    QTemporaryDir out;
    // The IDs stay 0 until SetUp fills them.
    qint64 zhang = 0, li = 0, wang = 0, zhao = 0;
    qint64 idCard = 0, party = 0, contract = 0, orphan = 0;
};

TEST_F(PhotoBrowser, OpensEmptyAndSearchesNothingUntilAKindIsChosen)
{
    auto browser = openBrowser();
    auto* entries = control<QComboBox>(browser.get(), u"项目组合框"_qs);
    auto* fields = control<QComboBox>(browser.get(), u"条件组合框"_qs);
    // With nothing chosen, the combos show only their placeholder text, and the action buttons
    // stay disabled until a card is selected.
    EXPECT_EQ(entries->currentIndex(), -1);
    EXPECT_EQ(entries->placeholderText(), u"员工照片"_qs);
    EXPECT_EQ(fields->currentIndex(), -1);
    EXPECT_EQ(fields->placeholderText(), u"按状态"_qs);
    EXPECT_TRUE(control<QComboBox>(browser.get(), u"值组合框"_qs)->currentText().isEmpty());
    for (const QString& button : {u"视图按钮"_qs, u"导出按钮"_qs, u"打印按钮"_qs})
        EXPECT_FALSE(control<QPushButton>(browser.get(), button)->isEnabled()) << button.toStdString();

    // A search before any kind is chosen shows no cards and leaves cards null.
    click(browser.get(), u"查询按钮"_qs);
    EXPECT_EQ(browser->sheet()->shownCards(), 0);
    EXPECT_EQ(browser->cards(), nullptr);

    // The separator shows nothing either.
    browser->showEntry(4);
    EXPECT_EQ(browser->cards(), nullptr);
}

TEST_F(PhotoBrowser, CardsSayWhatTheirRowsHoldInTheTemplatesCells)
{
    auto browser = openBrowser();
    drive::choose(browser.get(), u"项目组合框"_qs, u"员工照片"_qs);
    // Photos that are not null, by employee ID; the one stored empty has its card.
    ASSERT_EQ(cardIds(*browser), (QList<qint64>{zhang, li, zhao}));

    // A separate sheet is loaded from the program directory's template, so each card can be
    // rendered on its own and its cells read.
    employees::PhotoCardSheet sheet;
    ASSERT_TRUE(sheet.load(home().root()));
    struct Case {
        CardKind kind;
        employees::PhotoCard card;
        QStringList column5;   // rows 4 to 7
        QStringList column6;   // rows 2 to 7
        QString name;
    };
    // 李四's birth date 1900-01-01 is the empty date and shows as empty text, and his missing ID
    // number, title and post leave their cells empty.
    const Case cases[] = {
        {CardKind::Photos, browser->cards()->cards[0],
         {u"出生日期"_qs, u"身份证号"_qs, u"职    称"_qs, u"职    务"_qs},
         {u"E1"_qs, u"办公室"_qs, u"1980年5月6日"_qs, u"110101198005061234"_qs, u"工程师"_qs, u"科长"_qs}, u"张三"_qs},
        {CardKind::Photos, browser->cards()->cards[1],
         {u"出生日期"_qs, u"身份证号"_qs, u"职    称"_qs, u"职    务"_qs},
         {u"E2"_qs, u"文书科"_qs, u""_qs, u""_qs, u""_qs, u""_qs}, u"李四"_qs},
    };
    for (const Case& c : cases) {
        sheet.show(c.kind, &c.card, employees::cardImage(c.kind, c.card.id));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(sheet.sheet().text(4 + i, 5), c.column5[i]) << i;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(sheet.sheet().text(2 + i, 6), c.column6[i]) << c.name.toStdString() << " row " << 2 + i;
        // The name sits at row 2, column 8, and the image fills the merged block from row 2 to row
        // 7 over columns 1 and 2.
        EXPECT_EQ(sheet.sheet().text(2, 8), c.name);
        EXPECT_EQ(sheet.sheet().pictureBytes(2, 1), employees::cardImage(c.kind, c.card.id));
        EXPECT_EQ(sheet.sheet().mergedRange(2, 1), (print::Range{2, 1, 7, 2}));
    }

    // Pictures keep the template's labels and show their own texts, the empty date empty.
    drive::choose(browser.get(), u"项目组合框"_qs, u"所有图片"_qs);
    // The orphan has no employee and is left out; the browser order is idCard, contract, party,
    // which is not ID order.
    ASSERT_EQ(cardIds(*browser), (QList<qint64>{idCard, contract, party}));
    const employees::PhotoCard& partyCard = browser->cards()->cards[2];
    sheet.show(CardKind::Pictures, &partyCard, employees::cardImage(CardKind::Pictures, party));
    EXPECT_EQ(sheet.sheet().text(4, 5), u"图片名称"_qs);
    EXPECT_EQ(sheet.sheet().text(7, 5), u"图片说明"_qs);
    const QStringList partyTexts{u"E2"_qs, u"文书科"_qs, u"年会"_qs, u"宣传图片"_qs, u""_qs, u"年会的说明"_qs};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(sheet.sheet().text(2 + i, 6), partyTexts[i]) << 2 + i;
    // details[2] of the ID-card picture is its creation date, 2020-01-02, written in 年月日 form.
    EXPECT_EQ(browser->cards()->cards[0].details[2], u"2020年1月2日"_qs);
}

TEST_F(PhotoBrowser, FiltersNarrowByTypeNameShortCodeDepartmentAndStatus)
{
    const QList<qint64> allPictures{idCard, contract, party};
    struct Expect {
        QString entry;
        QString field;   // empty: the entry alone
        QString value;
        QList<qint64> ids;
    };
    const Expect cases[] = {
        // The picture that belongs to nobody shows under no entry.
        {u"所有图片"_qs, {}, {}, allPictures},
        {u"员工证照"_qs, {}, {}, {idCard}},
        {u"宣传图片"_qs, {}, {}, {party}},
        {u"其他图片"_qs, {}, {}, {contract}},
        {u"员工照片"_qs, u"按姓名"_qs, u"张"_qs, {zhang}},
        {u"员工照片"_qs, u"按首拼"_qs, u"l"_qs, {li}},
        // A department takes its sub-departments along.
        {u"员工照片"_qs, u"按部门"_qs, u"01>>办公室"_qs, {zhang, li}},
        {u"所有图片"_qs, u"按部门"_qs, u"0101>>文书科"_qs, {party}},
        {u"其他图片"_qs, u"按部门"_qs, u"02>>教务处"_qs, {}},
        {u"员工照片"_qs, u"按状态"_qs, u"离职"_qs, {zhao}},
        {u"员工证照"_qs, u"按姓名"_qs, u"张"_qs, {idCard}},
        // No value: every card whose employee has one.
        {u"员工照片"_qs, u"按状态"_qs, {}, {zhang, li, zhao}},
    };
    auto browser = openBrowser();
    // One browser serves every case, so each load must replace the previous cards entirely.
    for (const Expect& c : cases) {
        if (c.field.isEmpty())
            drive::choose(browser.get(), u"项目组合框"_qs, c.entry);
        else
            search(*browser, c.entry, c.field, c.value);
        EXPECT_EQ(cardIds(*browser), c.ids) << c.entry.toStdString() << ' ' << c.field.toStdString() << ' '
                                            << c.value.toStdString();
    }

    // An employee without a status has no card when a status is asked for, even an empty one.
    exec(u"update 员工列表 set 状态=null where ID=" + QString::number(li));
    search(*browser, u"员工照片"_qs, u"按状态"_qs, {});
    EXPECT_EQ(cardIds(*browser), (QList<qint64>{zhang, zhao}));
}

TEST_F(PhotoBrowser, AHostileNameFindsNothingAndBreaksNothing)
{
    auto browser = openBrowser();
    // Each name mixes quotes, a statement separator, a comment or a LIKE wildcard; every search
    // must still report ok and return no cards.
    for (const QString& name : {u"x' or '1'='1"_qs, u"张'; delete from 图片; --"_qs, u"%' or 姓名 like '"_qs}) {
        for (const QString& entry : {u"员工照片"_qs, u"所有图片"_qs}) {
            search(*browser, entry, u"按姓名"_qs, name);
            ASSERT_NE(browser->cards(), nullptr);
            EXPECT_TRUE(browser->cards()->ok) << name.toStdString();
            EXPECT_TRUE(browser->cards()->cards.empty()) << name.toStdString();
        }
    }
    // The count of four shows that no row of 图片 was deleted.
    EXPECT_EQ(scalar(u"select count(*) from 图片"_qs), u"4"_qs);
    // A load that finds nothing leaves the template's card, without data.
    EXPECT_EQ(browser->sheet()->shownCards(), 1);
}

TEST_F(PhotoBrowser, EveryLoadClearsTheSelectionAndOnlyARealCardIsActedOn)
{
    auto browser = openBrowser();
    drive::choose(browser.get(), u"项目组合框"_qs, u"员工照片"_qs);
    // Under 员工照片, card 3 is 赵六's, whose photo is empty; selecting any card enables the three
    // action buttons.
    clickCard(*browser, 3);
    EXPECT_EQ(browser->selectedCard(), 3);
    for (const QString& button : {u"视图按钮"_qs, u"导出按钮"_qs, u"打印按钮"_qs})
        EXPECT_TRUE(control<QPushButton>(browser.get(), button)->isEnabled()) << button.toStdString();

    // A narrower load: card 3 is gone, and nothing is taken for it.
    search(*browser, u"员工照片"_qs, u"按姓名"_qs, u"张"_qs);
    // The narrower load resets the selection to 0. View then shows the hint and opens no viewer,
    // and export asks for no file name.
    EXPECT_EQ(browser->selectedCard(), 0);
    click(browser.get(), u"视图按钮"_qs);
    EXPECT_EQ(messages.last(), hint(u"选中行没有可查看的图片。"_qs));
    EXPECT_TRUE(modal.opened().isEmpty());
    click(browser.get(), u"导出按钮"_qs);   // no save dialog is asked for
    EXPECT_TRUE(dialogs.requests().isEmpty());

    // The template's card after an empty load can be clicked, and has nothing to view.
    search(*browser, u"员工照片"_qs, u"按姓名"_qs, u"无此人"_qs);
    // The only card after an empty load is the template's; it can still be selected as card 1 but
    // holds no picture.
    clickCard(*browser, 1);
    EXPECT_EQ(browser->selectedCard(), 1);
    messages.clear();
    click(browser.get(), u"视图按钮"_qs);
    EXPECT_EQ(messages.last(), hint(u"选中行没有可查看的图片。"_qs));
    EXPECT_TRUE(modal.opened().isEmpty());
}

TEST_F(PhotoBrowser, ExportWritesTheStoredBytesAndACancelWritesNothing)
{
    auto browser = openBrowser();
    drive::choose(browser.get(), u"项目组合框"_qs, u"所有图片"_qs);
    clickCard(*browser, 3);   // the party, a picture of its own bytes
    dialogs.setNextFileName(out.filePath(u"年会"_qs));
    click(browser.get(), u"导出按钮"_qs);
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].filter, u"图片|*jpg;*.bmp;*.gif"_qs);
    // The chosen name has no extension; the file is written as 年会.jpg and holds exactly the stored
    // bytes.
    QFile written(out.filePath(u"年会.jpg"_qs));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), demo().publicity[0]);

    // After a cancel, the directory still holds only the first export.
    dialogs.setNextCancel();
    click(browser.get(), u"导出按钮"_qs);
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{u"年会.jpg"_qs});
}

TEST_F(PhotoBrowser, ViewerStepsOverPicturesWithAnEmployeeAndStopsAtTheEnds)
{
    auto browser = openBrowser();
    drive::choose(browser.get(), u"项目组合框"_qs, u"所有图片"_qs);
    clickCard(*browser, 1);   // the ID card, the lowest ID
    // The hook runs while the viewer is open: it checks the viewer and steps through it, then
    // closes it by returning Accepted. Any other dialog is rejected at once.
    modal.onDialog([&](QDialog* dialog) {
        auto* viewer = qobject_cast<PictureViewerWindow*>(dialog);
        EXPECT_NE(viewer, nullptr);
        if (!viewer)
            return int(QDialog::Rejected);
        const QImage paper = QImage::fromData(demo().papers[0]);
        EXPECT_EQ(viewer->currentId(), idCard);
        EXPECT_EQ(viewer->statusText(0), u"员工编号:E1     员工姓名:张三"_qs);
        // The size in the status line is the decoded image's width × height.
        EXPECT_EQ(viewer->statusText(1), u"图片类型:员工证照     图片尺寸:"_qs + QString::number(paper.width()) + u"×"_qs
                                             + QString::number(paper.height()));
        EXPECT_FALSE(control<QPushButton>(viewer, u"上一张按钮"_qs)->isEnabled());
        EXPECT_TRUE(control<QPushButton>(viewer, u"下一张按钮"_qs)->isEnabled());

        // In ID order over all pictures, whatever the browser shows; the one of nobody is passed.
        click(viewer, u"下一张按钮"_qs);
        EXPECT_EQ(viewer->currentId(), party);
        click(viewer, u"下一张按钮"_qs);
        EXPECT_EQ(viewer->currentId(), contract);
        EXPECT_FALSE(control<QPushButton>(viewer, u"下一张按钮"_qs)->isEnabled());
        EXPECT_TRUE(control<QPushButton>(viewer, u"上一张按钮"_qs)->isEnabled());
        // left(10) keeps the type label, its value and the space after it, leaving out the size.
        EXPECT_EQ(viewer->statusText(1).left(10), u"图片类型:其他图片 "_qs);
        click(viewer, u"上一张按钮"_qs);
        click(viewer, u"上一张按钮"_qs);
        EXPECT_EQ(viewer->currentId(), idCard);
        EXPECT_FALSE(control<QPushButton>(viewer, u"上一张按钮"_qs)->isEnabled());
        return int(QDialog::Accepted);
    });
    click(browser.get(), u"视图按钮"_qs);
    EXPECT_EQ(modal.opened(), QStringList{u"图片浏览"_qs});
}

TEST_F(PhotoBrowser, ViewerStepsOverPhotosThatAreNeitherMissingNorEmpty)
{
    // Built straight from 张三's photo ID, without the browser.
    PictureViewerWindow viewer(CardKind::Photos, zhang);
    EXPECT_EQ(viewer.statusText(1).left(10), u"图片类型:员工照片 "_qs);
    EXPECT_FALSE(control<QPushButton>(&viewer, u"上一张按钮"_qs)->isEnabled());
    viewer.showNext();
    EXPECT_EQ(viewer.currentId(), li);
    // 王五 has none and 赵六's is empty: 李四 is the last.
    EXPECT_FALSE(control<QPushButton>(&viewer, u"下一张按钮"_qs)->isEnabled());
    // Stepping past the last photo stays on 李四.
    viewer.showNext();
    EXPECT_EQ(viewer.currentId(), li);

    // One photo in the table: neither way to go.
    exec(u"update 员工列表 set 照片=null where ID=" + QString::number(zhang));
    PictureViewerWindow single(CardKind::Photos, li);
    EXPECT_FALSE(control<QPushButton>(&single, u"上一张按钮"_qs)->isEnabled());
    EXPECT_FALSE(control<QPushButton>(&single, u"下一张按钮"_qs)->isEnabled());

    // A record deleted meanwhile: the viewer keeps what it shows.
    const QString before = single.statusText(0);
    // Deleting the shown record before stepping back must leave the viewer on the same ID and
    // status text.
    exec(u"delete from 员工列表 where ID=" + QString::number(li));
    single.showPrevious();
    EXPECT_EQ(single.currentId(), li);
    EXPECT_EQ(single.statusText(0), before);
}

TEST_F(PhotoBrowser, ViewerExportWritesTheShownImageAtItsOwnSize)
{
    PictureViewerWindow viewer(CardKind::Pictures, party);
    const QImage shown = QImage::fromData(demo().publicity[0]);
    // The name without an extension is written as 会.jpg, and 会.bmp keeps its own extension; both
    // must decode to the shown image's size.
    for (const QString& name : {u"会"_qs, u"会.bmp"_qs}) {
        dialogs.setNextFileName(out.filePath(name));
        click(&viewer, u"导出按钮"_qs);
    }
    for (const QString& file : {u"会.jpg"_qs, u"会.bmp"_qs}) {
        const QImage written(out.filePath(file));
        ASSERT_FALSE(written.isNull()) << file.toStdString();
        EXPECT_EQ(written.size(), shown.size());
    }
    dialogs.setNextCancel();
    click(&viewer, u"导出按钮"_qs);
    // The cancelled export adds nothing, so only the two earlier files remain.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(PhotoBrowser, EditorsViewShowsTheCurrentOrFirstPictureRow)
{
    // Opens the editor on an employee, switches to its pictures page and, for a row above 0,
    // selects that grid row. It returns the ID the viewer opened with: -1 if no viewer opened, 0
    // if it showed an empty panel.
    auto viewerOf = [&](qint64 id, const QString& number, int row) {
        std::unique_ptr<employees::EmployeeEditorDialog> editor(
            employees::EmployeeEditorDialog::forEditing(id, number, nullptr,
                                                        {.browsePictures = employees::openPictureViewerFromEditor}));
        editor->show();
        control<QTabWidget>(editor.get(), u"选项卡"_qs)->setCurrentIndex(employees::EmployeeEditorDialog::PicturesPage);
        if (row > 0)
            editor->pageGrid(employees::EmployeeEditorDialog::PicturesPage)->setCurrentCell(row, 1);
        qint64 shown = -1;
        modal.onDialog([&](QDialog* dialog) {
            auto* viewer = qobject_cast<PictureViewerWindow*>(dialog);
            EXPECT_NE(viewer, nullptr);
            if (viewer) {
                shown = viewer->currentId();
                EXPECT_EQ(viewer->image().isNull(), shown == 0);
                EXPECT_EQ(control<QPushButton>(viewer, u"导出按钮"_qs)->isEnabled(), shown != 0);
            }
            return int(QDialog::Accepted);
        });
        click(editor.get(), u"新增按钮"_qs);   // it reads 视图 on this page
        return shown;
    };
    // With no row chosen, E1's first picture, the ID card, is shown; row 2 gives the contract. 王五
    // has no pictures, so the viewer opens with ID 0, a null image and export disabled.
    EXPECT_EQ(viewerOf(zhang, u"E1"_qs, 0), idCard);
    EXPECT_EQ(viewerOf(zhang, u"E1"_qs, 2), contract);
    EXPECT_EQ(viewerOf(wang, u"E3"_qs, 0), 0);   // no pictures: the panel stays empty
}

TEST_F(PhotoBrowser, PrintsEveryCardOfTheSheet)
{
    auto browser = openBrowser();
    drive::choose(browser.get(), u"项目组合框"_qs, u"所有图片"_qs);
    clickCard(*browser, 1);
    QString title;
    // printedPages runs the click, captures each printed page as text, and fills in the job title.
    const QStringList pages = testsupport::printedPages([&] { click(browser.get(), u"打印按钮"_qs); }, &title);
    EXPECT_EQ(title, u"证卡图片"_qs);
    ASSERT_EQ(pages.size(), 1);   // three cards fit on one page
    const QString text = pages.join(u'\n');
    for (const QString& expected : {u"身份证"_qs, u"合同"_qs, u"年会"_qs, u"2020年1月2日"_qs, u"2021年3月4日"_qs,
                                    u"张三"_qs, u"李四"_qs, u"文书科"_qs, u"图片名称"_qs})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    // The orphan's name, and the year 1900 from the party's empty date, never reach the page; each
    // of the three cards prints one 图片类型 label.
    EXPECT_FALSE(text.contains(u"孤儿"_qs));
    EXPECT_EQ(text.count(u"图片类型"_qs), 3);
    EXPECT_FALSE(text.contains(u"1900"_qs));
}

}  // namespace
