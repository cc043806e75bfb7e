// The page in headless Chromium, measured inside the page: load to the
// greeting drawn, key-to-echo latency, and the tab's idle CPU next to an
// empty page's. Prints one "name value" line per figure.
// Usage: browser_bench LOADS PRESSES IDLE-SECONDS
#include "e2e/browser/harness/browser_session.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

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

// Main-thread task time of the game at a prompt and of an empty page, in
// per cent of one core, measured side by side.
std::pair<double, double> idle_cpu(int seconds) {
    browser_session game;
    if (!reach_level(game, 1)) std::exit(1);
    temporary_folder folder;
    std::filesystem::path empty = folder.path() / "empty.html";
    std::ofstream(empty) << "<!DOCTYPE html><title>empty</title>";
    page_options options;
    options.page = empty;
    options.ready_condition = "document.readyState === 'complete'";
    browser_session blank(options);
    game.call("Performance.enable");
    blank.call("Performance.enable");
    double game_before = task_seconds(game), blank_before = task_seconds(blank);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    return {100 * (task_seconds(game) - game_before) / seconds,
            100 * (task_seconds(blank) - blank_before) / seconds};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: browser_bench LOADS PRESSES IDLE-SECONDS\n");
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
    auto [game, blank] = idle_cpu(std::atoi(argv[3]));
    print("idle_game_percent", game);
    print("idle_empty_percent", blank);
}
