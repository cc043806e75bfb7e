// The site make web writes beside the page, served by a host on the
// loopback: an app Chromium would install, whose worker keeps the game
// playing with the host gone, takes a new build whole or not at all, and
// leaves the page opened from a file as it was.
#include "e2e/browser/harness/browser_session.hpp"
#include "e2e/browser/harness/firefox.hpp"
#include "e2e/browser/harness/static_server.hpp"
#include "e2e/harness/process.hpp"
#include "e2e/harness/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

constexpr std::string_view build_shown =
    "document.querySelector('meta[name=build]')?.content ?? '1'";
constexpr std::string_view worker_controls =
    "navigator.serviceWorker.controller?.state === 'activated'";

std::filesystem::path built_site() {
    return built_page().parent_path() / "site";
}

// A copy of the built site in a folder of its own, which a test may change
// as a host's folder is changed by an upload.
struct site_folder {
    temporary_folder folder{"raetsel-site"};
    bool copied = false;

    site_folder() {
        std::error_code error;
        std::filesystem::copy(built_site(), folder.path(), error);
        copied = !error;
        if (!copied)
            ADD_FAILURE() << "cannot copy " << built_site()
                          << " (make web writes it): " << error.message();
    }
    const std::filesystem::path& path() const { return folder.path(); }
};

page_options served(const static_server& server) {
    page_options options;
    options.url = server.url();
    return options;
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Another build of the game: the built page with a mark of its own, made
// into a site in folder by the build's own site script; the icons stay.
bool write_second_build(const std::filesystem::path& folder, const temporary_folder& scratch) {
    std::string page = read_file(built_site() / "index.html");
    const std::string head = "<head>";
    std::size_t at = page.find(head);
    if (at == std::string::npos) return false;
    page.insert(at + head.size(), "\n<meta name=\"build\" content=\"2\">");
    std::filesystem::path second = scratch.path() / "raetsel.html";
    std::ofstream(second, std::ios::binary) << page;
    spawn_options options;
    options.quiet = true;
    return run_command({RAETSEL_CMAKE, "-DPAGE=" + second.string(),
                        "-DSOURCE=" + std::string(RAETSEL_SOURCE_DIR) + "/platform/web",
                        "-DICONS=" + built_site().string(), "-DSITE=" + folder.string(), "-P",
                        std::string(RAETSEL_SOURCE_DIR) + "/tools/web/web_site.cmake"},
                       options) == 0;
}

// Each icon the page names decoded by the browser: its size, how many of its
// pixels are white, whether any is neither black nor white, and how far the
// white reaches from the middle, as a share of the width.
constexpr std::string_view measure_icons = R"js((async () => {
    const measure = async (href) => {
        const bitmap = await createImageBitmap(await (await fetch(href)).blob());
        const { width, height } = bitmap;
        const context = new OffscreenCanvas(width, height).getContext('2d');
        context.drawImage(bitmap, 0, 0);
        const { data } = context.getImageData(0, 0, width, height);
        let white = 0, grey = false, reach = 0;
        for (let y = 0; y < height; ++y)
            for (let x = 0; x < width; ++x) {
                const i = 4 * (y * width + x);
                const [r, g, b, a] = data.slice(i, i + 4);
                const level = r === g && g === b && a === 255 ? r : -1;
                if (level !== 0 && level !== 255) grey = true;
                if (level !== 255) continue;
                ++white;
                const dx = Math.max(Math.abs(x - width / 2), Math.abs(x + 1 - width / 2));
                const dy = Math.max(Math.abs(y - height / 2), Math.abs(y + 1 - height / 2));
                reach = Math.max(reach, Math.hypot(dx, dy) / width);
            }
        return { width, height, white, grey, reach };
    };
    const link = document.querySelector('link[rel=manifest]');
    const manifest = await (await fetch(link.href)).json();
    const icons = [];
    for (const icon of manifest.icons)
        icons.push({ ...icon, ...(await measure(new URL(icon.src, link.href))) });
    const touch = document.querySelector('link[rel=apple-touch-icon]');
    return { manifest, icons, touch: await measure(touch.href) };
})())js";

TEST(browser_site, is_installable_with_the_manifest_and_icons_of_the_game) {
    site_folder site;
    static_server server(site.path());
    ASSERT_TRUE(site.copied && server.ready());
    browser_session session(served(server));
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.wait_until(worker_controls));

    std::optional<json> errors = session.call("Page.getInstallabilityErrors");
    ASSERT_TRUE(errors) << session.protocol().last_error();
    EXPECT_EQ((*errors)["installabilityErrors"], json::array());
    std::optional<json> app = session.call("Page.getAppManifest");
    ASSERT_TRUE(app) << session.protocol().last_error();
    EXPECT_EQ((*app)["errors"], json::array());
    EXPECT_EQ((*app)["url"], server.url() + "manifest.webmanifest");

    std::optional<json> measured = session.evaluate(measure_icons);
    ASSERT_TRUE(measured && measured->is_object()) << session.page_messages();
    const json& manifest = (*measured)["manifest"];
    EXPECT_EQ(manifest["name"], "Rätsel");
    EXPECT_EQ(manifest["short_name"], "Rätsel");
    EXPECT_EQ(manifest["lang"], "de");
    EXPECT_EQ(manifest["start_url"], ".");
    EXPECT_EQ(manifest["scope"], ".");
    EXPECT_EQ(manifest["display"], "fullscreen");
    EXPECT_EQ(manifest["background_color"], "#000000");
    EXPECT_EQ(manifest["theme_color"], "#000000");

    // What each icon is declared as, and what it must be.
    struct icon_case {
        std::string sizes, purpose;
        int size;
    };
    const std::vector<icon_case> wanted = {
        {"192x192", "any", 192}, {"512x512", "any", 512}, {"512x512", "maskable", 512}};
    ASSERT_EQ((*measured)["icons"].size(), wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const json& icon = (*measured)["icons"][i];
        SCOPED_TRACE(icon.dump());
        EXPECT_EQ(icon["sizes"], wanted[i].sizes);
        EXPECT_EQ(icon["purpose"], wanted[i].purpose);
        EXPECT_EQ(icon["type"], "image/png");
        EXPECT_EQ(icon["width"], wanted[i].size);
        EXPECT_EQ(icon["height"], wanted[i].size);
        EXPECT_GT(icon["white"].get<int>(), 0);
        EXPECT_EQ(icon["grey"], false);
        // Every mask leaves at least the circle of 40 % of the size.
        if (wanted[i].purpose == "maskable") {
            EXPECT_LE(icon["reach"].get<double>(), 0.4);
        }
    }
    const json& touch = (*measured)["touch"];
    EXPECT_EQ(touch["width"], 180);
    EXPECT_EQ(touch["height"], 180);
    EXPECT_GT(touch["white"].get<int>(), 0);
    EXPECT_EQ(touch["grey"], false);
}

TEST(browser_site, with_the_host_gone_the_whole_game_plays_from_the_worker) {
    site_folder site;
    static_server server(site.path());
    ASSERT_TRUE(site.copied && server.ready());
    browser_session session(served(server));
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.wait_until(worker_controls));
    server.stop();
    ASSERT_TRUE(session.reopen());
    EXPECT_EQ(session.evaluate("fetch('nothing-here').then(() => 'online', () => 'offline')"),
              "offline");
    ASSERT_TRUE(reach_level(session, 1));
    ASSERT_TRUE(play_right_up_to(session, 4));
    ASSERT_TRUE(session.press({"Enter"}));
    ASSERT_TRUE(session.ended());
    // A new game loads the page again, from the worker too.
    ASSERT_TRUE(session.click("#new-game"));
    ASSERT_TRUE(session.expect_screen(greeting().screen(), page_wait));
    EXPECT_EQ(session.page_messages(), "");
}

// What becomes of a new worker the registration is told to look for: the
// state it ends in, activated or redundant.
constexpr std::string_view update_outcome = R"js((async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    const outcome = new Promise(done => registration.addEventListener('updatefound', () => {
        const worker = registration.installing;
        const settled = () => {
            if (worker.state === 'activated' || worker.state === 'redundant') done(worker.state);
        };
        worker.addEventListener('statechange', settled);
        settled();
    }, { once: true }));
    registration.update().catch(() => {});
    return await outcome;
})())js";

TEST(browser_site, a_new_build_is_taken_whole_on_the_next_visit_and_the_old_cache_goes) {
    site_folder site;
    static_server server(site.path());
    temporary_folder scratch{"raetsel-build"}, half{"raetsel-half"};
    ASSERT_TRUE(site.copied && server.ready());
    browser_session session(served(server));
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.wait_until(worker_controls));
    std::optional<json> first_caches = session.evaluate("caches.keys()");
    ASSERT_TRUE(first_caches && first_caches->size() == 1) << first_caches->dump();

    // An upload caught halfway: the new worker is there, the new page not
    // yet. The worker refuses it and the build before stays.
    ASSERT_TRUE(write_second_build(half.path(), scratch));
    std::filesystem::copy_file(half.path() / "service_worker.js", site.path() / "service_worker.js",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(session.evaluate(update_outcome), "redundant");
    EXPECT_EQ(session.evaluate("caches.keys()"), first_caches);
    EXPECT_TRUE(session.evaluate(std::string(worker_controls)) == true);

    // The upload complete: the visit that finds it still plays what it
    // loaded; the new build replaces the old in the background.
    ASSERT_TRUE(write_second_build(site.path(), scratch));
    ASSERT_TRUE(session.reopen());
    EXPECT_EQ(session.evaluate(build_shown), "1");
    const std::string first = (*first_caches)[0].get<std::string>();
    EXPECT_TRUE(session.wait_until(
        "caches.keys().then(keys => keys.length === 1 && keys[0] !== " + json(first).dump() + ")"))
        << session.evaluate("caches.keys()").value_or(json()).dump();

    // The next start shows the new build, which plays.
    ASSERT_TRUE(session.reopen(std::string(worker_controls) + " && window.raetsel_ready"));
    EXPECT_EQ(session.evaluate(build_shown), "2");
    EXPECT_TRUE(pass_greeting(session));
}

TEST(browser_site, the_page_from_a_file_asks_for_nothing_more_and_logs_nothing) {
    page_options options;
    options.watch_network = true;
    browser_session session(options);
    ASSERT_TRUE(pass_greeting(session));
    // Enabled now, the log still hands over what it has gathered since the
    // page began.
    ASSERT_TRUE(session.call("Log.enable"));
    session.protocol().drain(std::chrono::milliseconds(200));
    EXPECT_EQ(network_requests(session), std::vector<std::string>{session.url()});
    std::string logged;
    for (const json& event : session.protocol().events("Log.entryAdded")) {
        // The harness's own scripts (reading the canvas back) have no address.
        const json& entry = event["params"]["entry"];
        const json frames =
            entry.value("stackTrace", json::object()).value("callFrames", json::array());
        if (frames.empty() || frames[0].value("url", "") != "") logged += "\n" + entry.dump();
    }
    EXPECT_EQ(logged + session.page_messages(), "");
    EXPECT_EQ(session.evaluate("document.querySelectorAll('link[rel=manifest]').length"), 0);
}

TEST(browser_site_firefox, with_the_host_gone_the_whole_game_plays_from_the_worker) {
    site_folder site;
    static_server server(site.path());
    ASSERT_TRUE(site.copied && server.ready());
    firefox_session session(server.url());
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.wait_until(worker_controls));
    server.stop();
    ASSERT_TRUE(session.reopen());
    ASSERT_TRUE(pass_greeting(session));
    ASSERT_TRUE(play_right_up_to(session, 4));
    ASSERT_TRUE(session.press({"Return"}));
    EXPECT_TRUE(session.ended());
    EXPECT_EQ(session.page_errors(), "");
}

} // namespace
