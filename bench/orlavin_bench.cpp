// Orlavin at phone books of 0, 1,000, 10,000 and 100,000 contacts, each figure
// also given as a ratio to the floor: a bare SQLite read of all names from the
// same book on the same machine in the same run.
//
// Start-up and peak memory are taken from a fresh process per start, which
// runs the program's own entry (orlavinMain) in a folder holding the book and
// reports once the name list has been painted with every name. Everything else
// runs in this process on the offscreen platform.

#include "main_window/Form1.h"
#include "startup/Startup.h"
#include "store/Recordset.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

extern char **environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::array<int, 4> Sizes{0, 1000, 10000, 100000};

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// A book of plausible contacts: names of 8 to 21 characters, one to three
// numbers, a note on every fourth contact. The same size gives the same book.
void makeBook(const fs::path &file, int contacts)
{
    static const std::array<const char *, 12> given{"Anna", "Bo", "Carla", "Dmitri", "Elin", "Farid",
                                                    "Greta", "Hugo", "Ines", "Jonas", "Katarina", "Lars"};
    static const std::array<const char *, 12> family{"Andersen", "Berg", "Castillo", "Dahl", "Eriksson",
                                                     "Fontaine", "Gustavsson", "Holm", "Ivanova",
                                                     "Johansson", "Karlsson", "Lindqvist"};
    std::mt19937 random(static_cast<unsigned>(contacts));
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto digits = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += static_cast<char>('0' + pick(10));
        return s;
    };

    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE \"TelInfo\" (\"Name\" TEXT, \"Phone No\" TEXT, \"Note\" TEXT)");
    SQLite::Transaction transaction(db);
    SQLite::Statement insert(db, "INSERT INTO \"TelInfo\" VALUES (?, ?, ?)");
    for (int i = 0; i < contacts; ++i) {
        const std::string name = (std::string(family[std::size_t(pick(12))]) + ", " + given[std::size_t(pick(12))])
                                     .substr(0, 21);
        std::string numbers = digits(7 + pick(5));
        for (int more = pick(3); more > 0; --more)
            numbers += ' ' + digits(7 + pick(5));
        const std::string note = i % 4 == 0 ? std::string(std::size_t(20 + pick(130)), 'n') : std::string();
        insert.bind(1, name);
        insert.bind(2, numbers);
        insert.bind(3, note);
        insert.exec();
        insert.reset();
    }
    transaction.commit();
}

// The books of this run, made on first use and copied for every benchmark that
// writes, so that each starts from the same file.
class Books
{
public:
    const fs::path &original(int contacts)
    {
        auto it = m_books.find(contacts);
        if (it == m_books.end()) {
            const fs::path dir = root() / ("book-" + std::to_string(contacts));
            fs::create_directories(dir);
            it = m_books.emplace(contacts, dir / Recordset::FileName).first;
            makeBook(it->second, contacts);
        }
        return it->second;
    }

    fs::path copy(int contacts)
    {
        const fs::path file = root() / ("work-" + std::to_string(contacts) + ".mdb");
        fs::copy_file(original(contacts), file, fs::copy_options::overwrite_existing);
        return file;
    }

private:
    fs::path root() const { return fs::path(m_dir.path().toStdString()); }

    QTemporaryDir m_dir;
    std::map<int, fs::path> m_books;
};

// Runs the event loop until ready() holds; false after 30 s without.
template <typename Ready>
bool settle(Ready ready)
{
    const auto start = Clock::now();
    while (!ready()) {
        QCoreApplication::processEvents();
        if (seconds(start) > 30)
            return false;
    }
    return true;
}

class EventCounter : public QObject
{
public:
    EventCounter(QObject *watched, QEvent::Type type) : QObject(watched), m_type(type)
    {
        watched->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            ++count;
        return false;
    }

private:
    QEvent::Type m_type;
};

// The main window on a copy of a book, shown, with its first list painted.
struct Window {
    Window(Books &books, int contacts) : file(books.copy(contacts)), form(file)
    {
        list = form.findChild<QListView *>(QStringLiteral("LstName"));
        paints = new EventCounter(list->viewport(), QEvent::Paint);
        QObject::connect(list->model(), &QAbstractItemModel::modelReset, [this] { ++resets; });
        form.show();
        // The activation has rebuilt the list by the time the window is active.
        ready = settle([&] { return QApplication::activeWindow() == &form && paints->count > 0; })
                && rows() == contacts;
    }
    int rows() const { return list->model()->rowCount(); }
    bool listPainted(int resetsBefore, int paintsBefore)
    {
        return settle([&] { return resets > resetsBefore && paints->count > paintsBefore; });
    }

    fs::path file;
    Form1 form;
    QListView *list;
    EventCounter *paints;
    int resets = 0;
    bool ready;
};

// The floor: every name read with SQLite's own interface into strings, from a
// connection opened once and used by this thread only.
[[gnu::noinline]] std::vector<std::string> readAllNames(sqlite3 *db)
{
    std::vector<std::string> names;
    sqlite3_stmt *scan = nullptr;
    sqlite3_prepare_v2(db, "SELECT \"Name\" FROM \"TelInfo\"", -1, &scan, nullptr);
    while (sqlite3_step(scan) == SQLITE_ROW) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(scan, 0));
        names.emplace_back(text ? text : "", std::size_t(sqlite3_column_bytes(scan, 0)));
    }
    sqlite3_finalize(scan);
    return names;
}

void floorRead(benchmark::State &state, Books &books, int contacts)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(books.original(contacts).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr)
        != SQLITE_OK)
        return state.SkipWithError("the book could not be opened");
    for (auto _ : state)
        benchmark::DoNotOptimize(readAllNames(db).data());
    sqlite3_close(db);
}

// A change by another program to the last contact's note (or, with names,
// to its name), so that the next refresh_List must read the book again.
void changeElsewhere(const fs::path &file, int round, bool name)
{
    SQLite::Database other(file.string(), SQLite::OPEN_READWRITE);
    SQLite::Statement update(other, name ? "UPDATE \"TelInfo\" SET \"Name\" = ? WHERE rowid = (SELECT max(rowid) FROM \"TelInfo\")"
                                         : "UPDATE \"TelInfo\" SET \"Note\" = ? WHERE rowid = (SELECT max(rowid) FROM \"TelInfo\")");
    update.bind(1, "Changed " + std::to_string(round % 2));
    update.exec();
}

// refresh_List alone, each time after another program changed a note, so that
// it reads every name again but the list keeps its layout.
void refreshList(benchmark::State &state, Books &books, int contacts)
{
    Window w(books, contacts);
    if (!w.ready)
        return state.SkipWithError("the main window did not show its list");
    int round = 0;
    for (auto _ : state) {
        changeElsewhere(w.file, ++round, false);
        const auto start = Clock::now();
        w.form.refresh_List();
        state.SetIterationTime(seconds(start));
        QCoreApplication::processEvents();
    }
}

// An activation as on coming back from the entry dialog or the About box with
// the book unchanged: refresh_List, and the paint of the list that loses its
// selection. With changedName another program renamed a contact first, so the
// whole book is read again and the renamed row told to the view.
void activation(benchmark::State &state, Books &books, int contacts, bool changedName)
{
    Window w(books, contacts);
    if (!w.ready)
        return state.SkipWithError("the main window did not show its list");
    int round = 0;
    for (auto _ : state) {
        if (contacts > 0) {
            w.list->setCurrentIndex(w.list->model()->index(contacts / 2, 0));
            QCoreApplication::processEvents();
        }
        if (changedName)
            changeElsewhere(w.file, ++round, true);
        const int paints = w.paints->count;
        const auto start = Clock::now();
        w.form.refresh_List();
        if (contacts > 0
            && !settle([&] { return w.paints->count > paints; }))
            return state.SkipWithError("the list was not painted");
        if (contacts == 0)
            QCoreApplication::processEvents();
        state.SetIterationTime(seconds(start));
    }
}

int position(int contacts, int where)
{
    return where == 0 ? 0 : where == 1 ? contacts / 2 : contacts - 1;
}

// A mouse click on the first, middle or last name, until the list shows the
// selection; the current item is cleared between clicks, as a click on another
// name would.
void click(benchmark::State &state, Books &books, int contacts, int where)
{
    Window w(books, contacts);
    if (!w.ready)
        return state.SkipWithError("the main window did not show its list");
    const QModelIndex index = w.list->model()->index(position(contacts, where), 0);
    w.list->scrollTo(index);
    settle([] { return true; });
    const QPoint at = w.list->visualRect(index).center();
    const auto *pane = w.form.findChild<QLabel *>(QStringLiteral("LstNumber"));
    for (auto _ : state) {
        w.list->selectionModel()->clear();
        QCoreApplication::processEvents();
        const int paints = w.paints->count;
        const auto start = Clock::now();
        QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, at);
        if (!settle([&] { return w.paints->count > paints; }))
            return state.SkipWithError("the list was not painted");
        state.SetIterationTime(seconds(start));
    }
    if (w.list->currentIndex() != index || pane->text().isEmpty())
        state.SkipWithError("the click did not show the contact");
}

// The cursor's move to a position as a click makes it, with the numbers read.
void move(benchmark::State &state, Books &books, int contacts, int where)
{
    Recordset cursor(books.copy(contacts));
    const int at = position(contacts, where);
    for (auto _ : state) {
        cursor.MoveFirst();
        cursor.Move(at);
        benchmark::DoNotOptimize(cursor.value(Field::Number));
    }
}

// An add through the File menu and the entry dialog, until the main window is
// active again with the new name painted; a delete of the last name through the
// File menu, until the list is painted. Each iteration does both and times one.
void addOrDelete(benchmark::State &state, Books &books, int contacts, bool timeAdd)
{
    Window w(books, contacts);
    if (!w.ready)
        return state.SkipWithError("the main window did not show its list");
    auto *add = w.form.findChild<QAction *>(QStringLiteral("mnuFile0"));
    auto *remove = w.form.findChild<QAction *>(QStringLiteral("mnuFile1"));
    for (auto _ : state) {
        auto start = Clock::now();
        const int resets = w.resets, paints = w.paints->count;
        add->trigger();
        auto *dialog = w.form.findChild<QWidget *>(QStringLiteral("Form2"));
        if (!settle([&] { return QApplication::activeWindow() == dialog; }))
            return state.SkipWithError("the entry dialog did not become active");
        dialog->findChild<QLineEdit *>(QStringLiteral("txtName2"))->setText(QStringLiteral("Zander, Quentin"));
        dialog->findChild<QLineEdit *>(QStringLiteral("txtNumber2"))->setText(QStringLiteral("5550100 5550199"));
        dialog->findChild<QPlainTextEdit *>(QStringLiteral("txtNote2"))->setPlainText(QStringLiteral("Added"));
        dialog->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        // The dialog's store rebuilds the list, and so does the main window's
        // activation, which is over once the window is active.
        if (!settle([&] {
                return w.resets > resets && w.paints->count > paints && QApplication::activeWindow() == &w.form;
            }))
            return state.SkipWithError("the main window did not show the added name");
        if (timeAdd)
            state.SetIterationTime(seconds(start));

        w.list->setCurrentIndex(w.list->model()->index(contacts, 0));
        start = Clock::now();
        const int resetsBefore = w.resets, paintsBefore = w.paints->count;
        remove->trigger();
        if (!w.listPainted(resetsBefore, paintsBefore) || w.rows() != contacts)
            return state.SkipWithError("the list did not lose the deleted name");
        if (!timeAdd)
            state.SetIterationTime(seconds(start));
    }
}

// Peak memory (VmHWM) of this process, in bytes.
long peakMemory()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6) * 1024;
    }
    return -1;
}

// The offscreen platform's notes on what it cannot do (raise a window, hint a
// size) would drown the tables.
void quietOffscreenNotes()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtWarningMsg || !message.startsWith(QLatin1String("This plugin does not support")))
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
}

// In the started process: waits for the first paint of the name list holding
// every name, then writes the peak memory to the parent and ends.
int startupChild(const char *folder, int contacts, int reportFd)
{
    static int expected;
    static int fd;
    expected = contacts;
    fd = reportFd;
    qAddPreRoutine([] {
        struct Watcher : QObject {
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (event->type() != QEvent::Paint || watched->objectName() != "qt_scrollarea_viewport")
                    return false;
                auto *list = qobject_cast<QListView *>(watched->parent());
                if (list && list->objectName() == "LstName" && list->model()->rowCount() == expected) {
                    // Reported once this paint has been done.
                    QTimer::singleShot(0, [] {
                        const std::string peak = std::to_string(peakMemory()) + "\n";
                        if (write(fd, peak.data(), peak.size()) < 0)
                            std::_Exit(2);
                        std::_Exit(0);
                    });
                }
                return false;
            }
        };
        qApp->installEventFilter(new Watcher);
    });
    quietOffscreenNotes();
    fs::current_path(folder);
    char name[] = "orlavin";
    char *argv[] = {name, nullptr};
    return orlavinMain(1, argv);
}

// Starts the program on a book; returns the seconds until its list was painted
// and its peak memory, or a negative time when it failed.
std::pair<double, long> startProgram(Books &books, int contacts)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {-1, 0};
    const std::string folder = books.original(contacts).parent_path().string();
    const std::string count = std::to_string(contacts), fd = std::to_string(fds[1]);
    std::vector<char *> argv{const_cast<char *>("orlavin_bench"), const_cast<char *>("--startup-child"),
                             const_cast<char *>(folder.c_str()), const_cast<char *>(count.c_str()),
                             const_cast<char *>(fd.c_str()), nullptr};
    const auto start = Clock::now();
    pid_t pid;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0)
        return {-1, 0};
    close(fds[1]);
    std::string reply;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        reply += c;
    const double took = seconds(start);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (reply.empty() || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {-1, 0};
    return {took, std::atol(reply.c_str())};
}

void startup(benchmark::State &state, Books &books, int contacts)
{
    books.original(contacts);
    double peak = 0;
    for (auto _ : state) {
        const auto [took, memory] = startProgram(books, contacts);
        if (took < 0)
            return state.SkipWithError("the program did not show its list");
        state.SetIterationTime(took);
        peak = std::max(peak, double(memory));
    }
    state.counters["peak_MB"] = peak / 1e6;
}

// After Google Benchmark's own table, the figures by book size, as times and
// as ratios to the floor of the same size, and the goals at the largest size.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) { }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            failed = failed || run.error_occurred;
            // With repetitions, the median of them.
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (run.error_occurred || !(single || run.aggregate_name == "median"))
                continue;
            const std::string &name = run.run_name.function_name;
            const auto slash = name.find('/');
            const std::string what = name.substr(0, slash);
            const int size = std::stoi(name.substr(slash + 1));
            m_figures[size][what] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (const auto peak = run.counters.find("peak_MB"); peak != run.counters.end())
                m_peakMb[size] = peak->second.value;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-18s", "ms (x floor)");
        for (const auto &[size, figures] : m_figures)
            std::printf("%24d", size);
        std::printf("\n");
        for (const char *what : Order) {
            if (std::none_of(m_figures.begin(), m_figures.end(),
                             [&](const auto &size) { return size.second.count(what) > 0; }))
                continue;
            std::printf("%-18s", what);
            for (const auto &[size, figures] : m_figures) {
                const auto it = figures.find(what);
                const auto floor = figures.find("floor");
                if (it == figures.end())
                    std::printf("%24s", "-");
                else if (floor == figures.end() || floor->second <= 0)
                    std::printf("%24.3f", it->second * 1e3);
                else
                    std::printf("%15.3f (%5.1fx)", it->second * 1e3, it->second / floor->second);
            }
            std::printf("\n");
        }
        std::printf("%-18s", "peak memory MB");
        for (const auto &[size, figures] : m_figures) {
            if (const auto peak = m_peakMb.find(size); peak != m_peakMb.end())
                std::printf("%24.1f", peak->second);
            else
                std::printf("%24s", "-");
        }
        std::printf("\n");
        goals();
    }

    bool failed = false;

private:
    static constexpr std::array<const char *, 13> Order{
        "floor",       "startup",      "refresh_List", "activation", "activation_renamed",
        "click_first", "click_middle", "click_last",   "move_first", "move_middle",
        "move_last",   "add",          "delete"};

    double figure(int size, const char *what) const
    {
        const auto s = m_figures.find(size);
        if (s == m_figures.end())
            return -1;
        const auto f = s->second.find(what);
        return f == s->second.end() ? -1 : f->second;
    }

    void goal(const char *text, double value, double limit) const
    {
        if (value < 0 || limit < 0)
            return;
        std::printf("  %-58s %10.3f <= %10.3f  %s\n", text, value, limit, value <= limit ? "met" : "MISSED");
    }

    void goals() const
    {
        const int large = Sizes.back();
        const double floor = figure(large, "floor");
        if (floor < 0)
            return;
        std::printf("\nGoals at %d contacts (floor %.3f ms):\n", large, floor * 1e3);
        goal("activation / floor", figure(large, "activation") / floor, 1.5);
        goal("refresh_List / floor", figure(large, "refresh_List") / floor, 1.5);
        const double first = figure(large, "click_first"), last = figure(large, "click_last");
        if (first > 0 && last > 0)
            goal("click on the last name / on the first (10% noise allowed)", last / first, 1.1);
        const double moveFirst = figure(large, "move_first"), moveLast = figure(large, "move_last");
        if (moveFirst > 0 && moveLast > 0)
            goal("move to the last position / to the first (10% noise)", moveLast / moveFirst, 1.1);
        const double empty = figure(0, "startup"), full = figure(large, "startup");
        if (empty > 0 && full > 0)
            goal("start-up ms / (2 x empty book start-up + floor) ms", full * 1e3, (2 * empty + floor) * 1e3);
        const auto emptyPeak = m_peakMb.find(0), fullPeak = m_peakMb.find(large);
        if (emptyPeak != m_peakMb.end() && fullPeak != m_peakMb.end())
            goal("peak memory growth over an empty book, MB", fullPeak->second - emptyPeak->second, 20);
    }

    std::map<int, std::map<std::string, double>> m_figures;
    std::map<int, double> m_peakMb;
};

void registerAll(Books &books)
{
    const auto add = [&books](const std::string &what, int size, auto fn, auto... args) {
        const std::string name = what + "/" + std::to_string(size);
        return benchmark::RegisterBenchmark(name.c_str(), [=, &books](benchmark::State &state) {
                   fn(state, books, size, args...);
               })->Unit(benchmark::kMillisecond);
    };
    for (int size : Sizes) {
        add("floor", size, floorRead);
        add("startup", size, startup)->UseManualTime()->Iterations(5);
        add("refresh_List", size, refreshList)->UseManualTime();
        add("activation", size, activation, false)->UseManualTime();
        if (size == 0)
            continue;
        add("activation_renamed", size, activation, true)->UseManualTime();
        add("click_first", size, click, 0)->UseManualTime();
        add("click_middle", size, click, 1)->UseManualTime();
        add("click_last", size, click, 2)->UseManualTime();
        add("move_first", size, move, 0);
        add("move_middle", size, move, 1);
        add("move_last", size, move, 2);
        add("add", size, addOrDelete, true)->UseManualTime();
        add("delete", size, addOrDelete, false)->UseManualTime();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 5 && std::string(argv[1]) == "--startup-child")
        return startupChild(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    QTemporaryDir runtime;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
    quietOffscreenNotes();
    QApplication app(argc, argv);
    Books books;
    registerAll(books);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failed ? 1 : 0;
}
