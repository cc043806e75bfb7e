// The page in headless Chromium, measured inside the page: load to the
// greeting drawn, key-to-echo latency, and the tab's idle CPU and wake-ups
// at the greeting's key wait and at the level-1 prompt next to an empty
// page's, and an earlier build of the page's when one is given. Prints one
// "name value" line per figure.
// Usage: browser_bench LOADS PRESSES IDLE-SECONDS [EARLIER-PAGE]
#include "e2e/browser/harness/browser_session.hpp"
#include "e2e/browser/harness/wake_ups.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

// Times in the page's clock (0 at navigation): every picture update, every
// key press.
constexpr std::string_view record_times = R"js(
window.put_times = [];
window.key_times = [];
(() => {
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function () {
        put_times.push(performance.now());
        return put.apply(this, arguments);
    };
    window.addEventListener('keydown', () => key_times.push(performance.now()), true);
})();
)js";

struct summary {
    double median = 0, p95 = 0, maximum = 0;
};

summary summarise(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    std::size_t p95 = std::min(n - 1, static_cast<std::size_t>(0.95 * static_cast<double>(n)));
    return {median, values[p95], values.back()};
}

std::vector<double> numbers(const std::optional<json>& value) {
    std::vector<double> out;
    if (value && value->is_array())
        for (const json& v : *value) out.push_back(v.get<double>());
    return out;
}

void print(const char* name, double value) {
    std::printf("%s %.2f\n", name, value);
}

// Each load: navigation to the last picture update of the greeting.
summary load_to_greeting(int loads) {
    std::vector<double> times;
    for (int i = 0; i < loads; ++i) {
        page_options options;
        options.scripts = {std::string(record_times)};
        browser_session session(options);
        if (!session.ready() || !session.expect_screen(greeting().screen())) std::exit(1);
        std::vector<double> puts = numbers(session.evaluate("put_times"));
        if (!puts.empty()) times.push_back(puts.back());
    }
    return summarise(times);
}

// Presses x and Backspace in turn at irregular intervals; each latency is
// from the keydown to the next picture update.
summary key_to_echo(int presses) {
    page_options options;
    options.scripts = {std::string(record_times)};
    browser_session session(options);
    if (!reach_level(session, 1)) std::exit(1);
    session.evaluate("key_times = []; put_times = []; true");
    std::mt19937 random(15);
    std::uniform_int_distribution<int> pause(15, 120);
    for (int i = 0; i < presses; ++i) {
        session.press({i % 2 ? "Backspace" : "x"});
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::vector<double> keys = numbers(session.evaluate("key_times"));
    std::vector<double> puts = numbers(session.evaluate("put_times"));
    std::vector<double> latencies;
    for (double key : keys) {
        auto echo = std::upper_bound(puts.begin(), puts.end(), key);
        if (echo != puts.end()) latencies.push_back(*echo - key);
    }
    return summarise(latencies);
}

double task_seconds(browser_session& session) {
    std::optional<json> metrics = session.call("Performance.getMetrics");
    if (metrics)
        for (const json& metric : (*metrics)["metrics"])
            if (metric["name"] == "TaskDuration") return metric["value"].get<double>();
    return 0;
}

struct idle_figures {
    double percent = 0;             // main-thread task time, of one core
    double wake_ups_per_second = 0; // timer and frame callbacks
};

// Where a page rests: the game's greeting or level-1 prompt, or an empty page.
enum class resting { greeting, level_1, empty };

bool reach(browser_session& session, resting at) {
    switch (at) {
    case resting::greeting: return session.expect_screen(greeting().screen());
    case resting::level_1: return reach_level(session, 1);
    case resting::empty: return session.ready();
    }
    return false;
}

// A page at rest, measured from start() to stop().
class idle_page {
  public:
    idle_page(const std::filesystem::path& page, resting at) {
        page_options options;
        options.page = page;
        options.scripts = {std::string(count_wake_ups)};
        if (at == resting::empty) options.ready_condition = "document.readyState === 'complete'";
        session_.emplace(options);
        if (!reach(*session_, at)) std::exit(1);
        session_->call("Performance.enable");
    }
    void start() {
        session_->evaluate("wake_ups = { timers: 0, frames: 0, puts: 0 }; true");
        task_before_ = task_seconds(*session_);
    }
    idle_figures stop(int seconds) {
        std::optional<json> woke = session_->evaluate("wake_ups.timers + wake_ups.frames");
        return {100 * (task_seconds(*session_) - task_before_) / seconds,
                woke ? woke->get<double>() / seconds : -1};
    }

  private:
    std::optional<browser_session> session_;
    double task_before_ = 0;
};

struct idle_case {
    const char* name;
    resting at;
    bool earlier;
};

constexpr idle_case idle_cases[] = {
    {"greeting", resting::greeting, false}, {"game", resting::level_1, false},
    {"empty", resting::empty, false},       {"earlier_greeting", resting::greeting, true},
    {"earlier", resting::level_1, true},
};

// The game at its greeting and at a prompt, an empty page and perhaps an
// earlier game's page, each in a browser of its own, measured side by side
// in the order of idle_cases.
std::vector<idle_figures> idle(int seconds, const std::filesystem::path& earlier) {
    temporary_folder folder;
    std::filesystem::path empty = folder.path() / "empty.html";
    std::ofstream(empty) << "<!DOCTYPE html><title>empty</title>";
    std::vector<std::unique_ptr<idle_page>> pages;
    for (const idle_case& c : idle_cases) {
        if (c.earlier && earlier.empty()) break;
        const std::filesystem::path& page = c.earlier                ? earlier
                                            : c.at == resting::empty ? empty
                                                                     : built_page();
        pages.push_back(std::make_unique<idle_page>(page, c.at));
    }
    for (auto& page : pages) page->start();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    std::vector<idle_figures> figures;
    for (auto& page : pages) figures.push_back(page->stop(seconds));
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: browser_bench LOADS PRESSES IDLE-SECONDS [EARLIER-PAGE]\n");
        return 2;
    }
    print("file_bytes", static_cast<double>(std::filesystem::file_size(built_page())));
    summary load = load_to_greeting(std::atoi(argv[1]));
    print("load_median_ms", load.median);
    print("load_max_ms", load.maximum);
    summary echo = key_to_echo(std::atoi(argv[2]));
    print("echo_median_ms", echo.median);
    print("echo_p95_ms", echo.p95);
    print("echo_max_ms", echo.maximum);
    std::vector<idle_figures> rest = idle(std::atoi(argv[3]), argc == 5 ? argv[4] : "");
    for (std::size_t i = 0; i < rest.size(); ++i) {
        std::string name = "idle_" + std::string(idle_cases[i].name);
        print((name + "_percent").c_str(), rest[i].percent);
        print((name + "_wake_ups").c_str(), rest[i].wake_ups_per_second);
    }
}
