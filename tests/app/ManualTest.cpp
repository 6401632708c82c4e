// The manual this build laid out (pages beside the gallery's window pictures) and the command that
// opens it.

#include "ShellFixture.h"

#include "app/AppCommands.h"
#include "platform/desktop/Desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// The folder the build laid the manual out in. Both the page checks and the command tests read it.
const QString kManualDir = QString::fromUtf8(SHUOLAN_BUILD_MANUAL_DIR);

// One page of the manual as the browser reads it.
struct Page {
    // The whole page decoded from UTF-8; the patterns below run over this text.
    QString text;
    // Values of id attributes; link fragments must name one of them on their target page.
    QSet<QString> ids;
    QStringList headings;   // their text, tags taken out
    QStringList links;      // every href and src
};

// Removes tags, turns only &amp; back into &, then collapses whitespace. For example, "<b>工资
// &amp;</b>\n 保险" becomes "工资 & 保险", which can be compared with a picture's name.
QString plainText(QString html)
{
    static const QRegularExpression tag(u"<[^>]*>"_s);
    return html.remove(tag).replace(u"&amp;"_s, u"&"_s).simplified();
}

// Every page of the folder by file name; a page that is not UTF-8 fails the test.
std::map<QString, Page> readPages(const QDir& folder)
{
    // The patterns are static, so each is compiled once for all calls. The \s before id keeps
    // attributes such as data-id from counting as ids.
    static const QRegularExpression id(uR"re(\sid="([^"]+)")re"_s);
    // The lazy .*? with DotMatchesEverythingOption lets a heading span lines, while each match
    // still ends at the first closing tag, not the last one on the page.
    static const QRegularExpression heading(u"<h[1-6][^>]*>(.*?)</h[1-6]>"_s, QRegularExpression::DotMatchesEverythingOption);
    // Empty values are captured too, so that the first test can fail on an empty href or src.
    static const QRegularExpression link(uR"re(\s(?:href|src)="([^"]*)")re"_s);
    std::map<QString, Page> pages;
    for (const QString& name : folder.entryList({u"*.html"_s}, QDir::Files)) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        // A new decoder per file, so a decoding error from one page cannot mark the next one.
        QStringDecoder utf8(QStringDecoder::Utf8);
        Page page;
        page.text = utf8.decode(file.readAll());
        EXPECT_FALSE(utf8.hasError()) << name.toStdString() << " is not UTF-8";
        for (const auto& m : id.globalMatch(page.text))
            page.ids.insert(m.captured(1));
        for (const auto& m : heading.globalMatch(page.text))
            page.headings << plainText(m.captured(1));
        for (const auto& m : link.globalMatch(page.text))
            page.links << m.captured(1);
        // std::map keeps the pages sorted by file name, so failures come out in a stable order.
        pages[name] = page;
    }
    return pages;
}

class ManualTest : public ::testing::Test {
protected:
    // m_folder is declared before m_pages, so it is built before readPages uses it; swapping the
    // two members would read an unbuilt QDir.
    QDir m_folder{kManualDir};
    std::map<QString, Page> m_pages = readPages(m_folder);
};

TEST_F(ManualTest, EveryLinkAndPictureLeadsToAFileOfTheManualAndEveryPageIsInTheContents)
{
    // Without the index, no page can be reached; the message names the folder that was searched.
    ASSERT_TRUE(m_pages.count(app::kManualIndex)) << kManualDir.toStdString();
    QSet<QString> reachable{app::kManualIndex};
    for (const auto& [name, page] : m_pages) {
        for (const QString& link : page.links) {
            const std::string where = QString(name + u": "_s + link).toStdString();
            ASSERT_FALSE(link.isEmpty()) << where;
            const QUrl url(link);
            EXPECT_TRUE(url.isRelative()) << where << " leaves the manual";
            // A link made of a fragment only, such as "#工资", has an empty path and points into its
            // own page. Other paths are decoded so that percent-encoded names match the file
            // names.
            const QString target = url.path().isEmpty() ? name : url.path(QUrl::FullyDecoded);
            EXPECT_TRUE(QFileInfo(m_folder.filePath(target)).isFile()) << where << " leads nowhere";
            // The fragment must be an id on the target page. A target that is not one of the read
            // pages, such as a picture, fails here.
            if (url.hasFragment()) {
                const auto page = m_pages.find(target);
                EXPECT_TRUE(page != m_pages.end() && page->second.ids.contains(url.fragment())) << where << ": no such place";
            }
            // Only links from the index count as the contents, so a page linked only from another
            // page is reported as missing.
            if (name == app::kManualIndex && target.endsWith(u".html"_s))
                reachable.insert(target);
        }
    }
    for (const auto& [name, page] : m_pages)
        EXPECT_TRUE(reachable.contains(name)) << name.toStdString() << " is not in the contents";
}

TEST_F(ManualTest, EveryWindowTheGalleryPicturesHasAHeadingAndItsPictureOnAPage)
{
    // The pictures the build took are named after their windows' titles.
    const QStringList pictures = m_folder.entryList({u"*.png"_s}, QDir::Files);
    // Requiring more than 50 pictures keeps an empty or missing folder from passing the loop below
    // with nothing to check.
    ASSERT_GT(pictures.size(), 50) << "the gallery's pictures are missing from " << kManualDir.toStdString();
    QSet<QString> headings;
    QSet<QString> shown;
    for (const auto& [name, page] : m_pages) {
        for (const QString& heading : page.headings)
            headings.insert(heading);
        for (const QString& link : page.links)
            shown.insert(QUrl(link).path(QUrl::FullyDecoded));
    }
    for (const QString& picture : pictures) {
        // completeBaseName drops only the last suffix, so "a.b.png" is checked against the heading
        // "a.b".
        const QString title = QFileInfo(picture).completeBaseName();
        EXPECT_TRUE(headings.contains(title)) << "no page has the heading " << title.toStdString();
        EXPECT_TRUE(shown.contains(picture)) << "no page shows " << picture.toStdString();
    }
}

// Records what the desktop was asked to open instead of starting a browser; `answer` is what the
// desktop says to each request.
class DesktopOpenings {
public:
    DesktopOpenings()
    {
        // The launcher captures this, so it is only valid while this object lives; the destructor
        // puts back an empty launcher.
        desktop::setLauncher([this](const desktop::Launch& request) {
            opened << request.file;
            return answer;
        });
    }
    ~DesktopOpenings() { desktop::setLauncher({}); }
    QStringList opened;
    // Setting this to false plays a desktop that has no program for the file.
    bool answer = true;
};

class ManualCommandTest : public testsupport::ShellFixture {};

TEST_F(ManualCommandTest, TheCommandOpensTheIndexOfTheManualThisBuildLaidOut)
{
    DesktopOpenings desktop;
    startShell();
    logIn(u"管理员"_s);
    EXPECT_TRUE(main()->run(u"使用手册"_s));
    // The opened path is the build folder's index, absolute and cleaned, and the run shows no
    // message.
    EXPECT_EQ(desktop.opened, QStringList{QDir::cleanPath(QDir(kManualDir).absoluteFilePath(app::kManualIndex))});
    EXPECT_TRUE(m_messages.shown().isEmpty());
}

TEST_F(ManualCommandTest, TheFirstFolderHoldingAManualIsOpenedAndNoneIsSaid)
{
    DesktopOpenings desktop;
    QTemporaryDir empty;
    QTemporaryDir second;
    QFile index(QDir(second.path()).filePath(app::kManualIndex));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.close();

    // Folders are tried in the order given. The first has no index and the second has one (an
    // empty file is enough), so the second wins over the build's folder that follows it.
    app::openManual({empty.path(), second.path(), kManualDir}, nullptr);
    EXPECT_EQ(desktop.opened, QStringList{QFileInfo(index).absoluteFilePath()});

    // Neither folder holds an index, the second not even existing: nothing more is opened, and an
    // information box is shown.
    app::openManual({empty.path(), QDir(empty.path()).filePath(u"missing"_s)}, nullptr);
    EXPECT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(m_messages.last(), (ui::Messages::Box{u"找不到使用手册，请重新安装本系统。"_s, u"温馨提示"_s,
                                                    ui::Messages::Icon::Information, ui::Messages::Buttons::Ok}));

    // A desktop without a program for web pages: the user is told where the manual is.
    desktop.answer = false;
    // The found index is opened, but the desktop refuses. The message shows the index path with
    // the platform's separators.
    app::openManual({second.path()}, nullptr);
    EXPECT_EQ(m_messages.last().text,
              u"没有找到打开使用手册的程序。使用手册在：\n"_s + QDir::toNativeSeparators(QFileInfo(index).absoluteFilePath()));
}

}  // namespace

