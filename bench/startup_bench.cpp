// Start-up: the time from process start to the login window shown and painted once, on an empty
// register and on one of 100,000 employees, against a minimal Qt program that shows one Chinese
// label in the program's font (so both pay for finding and loading the font). Every start needs a
// fresh process, so this program runs itself as the child:
//   startup_bench --child=app --home DIR   the program's own start-up path on DIR
//   startup_bench --child=minimal          QApplication and one window with one label
// A child writes "shown\n" to stdout once its window has been painted and leaves at once; the
// parent times from spawning it to reading that line. The large directory is filled once per run
// by the demo-data generator; one untimed start of each kind comes first, so the timed starts are
// the usual ones, on an existing database with the libraries in the page cache. After the run:
// "ratio startup empty: X" and "ratio startup 100000: Y" (median over the minimal program's median).

#include "app/LoginDialog.h"
#include "app/Shell.h"
#include "app/Startup.h"
#include "data/MainDb.h"
#include "data/ProgramDirectory.h"
#include "data/WorkstationSettings.h"
#include "DemoOrganisation.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QMetaObject>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// ---- the child ----

// Reports the first paint of the watched window once that paint is over, runs `after` (outside the
// parent's timing) and ends the process.
class ShownReporter : public QObject {
public:
    explicit ShownReporter(std::function<bool(QObject*)> watched, std::function<void()> after = {})
        : m_watched(std::move(watched)), m_after(std::move(after))
    {
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen && m_watched(object)) {
            m_seen = true;
            // Queued: the paint and its flush finish before the line is written.
            QMetaObject::invokeMethod(this, [this] {
                static const char line[] = "shown\n";
                [[maybe_unused]] const ssize_t n = ::write(STDOUT_FILENO, line, sizeof line - 1);
                if (m_after)
                    m_after();
                ::_exit(0);
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<bool(QObject*)> m_watched;
    std::function<void()> m_after;
    bool m_seen = false;
};

int runAppChild(int argc, char** argv, const QString& homePath)
{
    QApplication application(argc, argv);
    // Closing the database lets the next start find it as a normal exit leaves it (no journal to recover).
    ShownReporter reporter([](QObject* o) { return qobject_cast<app::LoginDialog*>(o) != nullptr; },
                           [] { data::mainDb().close(); });
    application.installEventFilter(&reporter);
    app::setUpApplication(application);
    const data::ProgramDirectory home(homePath);
    data::WorkstationSettings::setCurrentPath(home.settingsPath());
    app::Shell shell(home);
    QObject::connect(&shell, &app::Shell::finished, &application, [](int code) { QApplication::exit(code); });
    if (!shell.start())
        return 3;
    // Ending without "shown" tells the parent the login window never appeared.
    return application.exec() == 0 ? 4 : 5;
}

int runMinimalChild(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The program's own font choice, so the baseline loads the same Chinese font.
    app::setUpApplication(application);
    QLabel window(u"朔岚人事管理系统"_qs);
    window.setAlignment(Qt::AlignCenter);
    ShownReporter reporter([&window](QObject* o) { return o == &window; });
    application.installEventFilter(&reporter);
    window.resize(452, 289);
    window.show();
    return application.exec() == 0 ? 4 : 5;
}

// ---- the parent ----

constexpr int kLargeRegister = 100000;

std::string g_self;   // this program
std::map<std::string, std::string> g_homes;   // the prepared program directory of each app kind
std::string g_log;    // the children's stderr
std::map<std::string, std::vector<double>> g_samples;   // seconds per start, by kind

std::string tail(const std::string& path)
{
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.size() > 800 ? text.substr(text.size() - 800) : text;
}

// Starts one child and returns the seconds until it reported its window shown; negative with
// `error` set when it did not.
double startOnce(const std::string& kind, std::string& error)
{
    const bool app = g_homes.count(kind) > 0;
    std::vector<std::string> args = {g_self, std::string("--child=") + (app ? "app" : kind)};
    if (app) {
        args.push_back("--home");
        args.push_back(g_homes[kind]);
    }
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
            env.emplace_back(*e);
    env.emplace_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, g_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, g_self.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        error = std::string("posix_spawn: ") + std::strerror(spawned);
        return -1;
    }

    std::string received;
    bool shown = false;
    bool hung = false;
    while (!shown) {
        // Only a guard against a child stuck in a message box, not a measurement.
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, 120000);
        if (ready == 0) {
            hung = true;
            break;
        }
        if (ready < 0 && errno == EINTR)
            continue;
        char buffer[256];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        received.append(buffer, size_t(n));
        shown = received.find("shown\n") != std::string::npos;
    }
    const auto end = std::chrono::steady_clock::now();
    ::close(fds[0]);
    if (hung)
        ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!shown) {
        error = "the " + kind + " child did not report its window shown"
                + (hung ? std::string(" (killed after two minutes)") : std::string())
                + (WIFEXITED(status) ? ", exit status " + std::to_string(WEXITSTATUS(status)) : std::string())
                + "; its stderr ends with:\n" + tail(g_log);
        return -1;
    }
    return std::chrono::duration<double>(end - begin).count();
}

void startup(benchmark::State& state, const std::string& kind)
{
    for (auto _ : state) {
        std::string error;
        const double seconds = startOnce(kind, error);
        if (seconds < 0) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(seconds);
        g_samples[kind].push_back(seconds);
    }
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

std::string valueOf(int argc, char** argv, const std::string& name)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind(name + "=", 0) == 0)
            return a.substr(name.size() + 1);
        if (a == name && i + 1 < argc)
            return argv[i + 1];
    }
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string child = valueOf(argc, argv, "--child");
    if (child == "app")
        return runAppChild(argc, argv, QString::fromStdString(valueOf(argc, argv, "--home")));
    if (child == "minimal")
        return runMinimalChild(argc, argv);
    if (!child.empty()) {
        std::fprintf(stderr, "unknown child kind: %s\n", child.c_str());
        return 2;
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    std::error_code ec;
    g_self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec) {
        std::fprintf(stderr, "cannot find this program: %s\n", ec.message().c_str());
        return 1;
    }
    std::string scratch = (std::filesystem::temp_directory_path() / "startup_bench.XXXXXX").string();
    if (!::mkdtemp(scratch.data())) {
        std::fprintf(stderr, "cannot create a temporary folder: %s\n", std::strerror(errno));
        return 1;
    }
    const std::string empty = "app empty";
    const std::string large = "app " + std::to_string(kLargeRegister);
    g_homes[empty] = scratch + "/empty";
    g_homes[large] = scratch + "/large";
    g_log = scratch + "/child-stderr.txt";
    auto fail = [&](const std::string& text) {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::filesystem::remove_all(scratch, ec);
        return 1;
    };

    {
        // The generator needs an application for its texts and dates, not a window.
        int fakeArgc = 1;
        QCoreApplication generating(fakeArgc, argv);
        const auto summary =
            makeDemoOrganisation(QString::fromStdString(g_homes[large]), kLargeRegister, QDate(2026, 12, 11));
        if (!summary)
            return fail("the demo data could not be generated");
        data::mainDb().close();
        std::printf("untimed: %d employees generated in %.1f s\n", summary->employees, summary->milliseconds / 1000.0);
    }

    // The first start on the empty directory lays it out and creates the database; none of these
    // starts is timed.
    for (const std::string& kind : {empty, large, std::string("minimal")}) {
        std::string error;
        const double seconds = startOnce(kind, error);
        if (seconds < 0)
            return fail(error);
        std::printf("untimed first start, %s: %.1f ms\n", kind.c_str(), seconds * 1000);
    }
    if (!std::filesystem::exists(g_homes[empty] + "/data/zuvi.mdb"))
        return fail("the first start left no database in " + g_homes[empty]);
    std::fflush(stdout);

    for (const std::string& kind : {empty, large, std::string("minimal")})
        benchmark::RegisterBenchmark(("startup/" + kind).c_str(), [kind](benchmark::State& s) { startup(s, kind); })
            ->UseManualTime()
            ->Iterations(10)
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(scratch, ec);

    const double minimal = median(g_samples["minimal"]);
    if (minimal <= 0)
        return 0;
    std::printf("\nstart to window shown, minimal Qt program with one Chinese label: median %.1f ms over %zu starts\n",
                minimal * 1000, g_samples["minimal"].size());
    for (const auto& [kind, label] : {std::pair{empty, std::string("empty")},
                                      std::pair{large, std::to_string(kLargeRegister)}}) {
        const double app = median(g_samples[kind]);
        if (app <= 0)
            continue;
        std::printf("start to login window shown, %s register: median %.1f ms over %zu starts\n", label.c_str(),
                    app * 1000, g_samples[kind].size());
        std::printf("ratio startup %s: %.2f\n", label.c_str(), app / minimal);
    }
    return 0;
}
