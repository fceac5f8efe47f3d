/*
 * Checks engine::GalleryPicker against a desktop portal that the test serves itself. FakePortal
 * starts a dbus-daemon of its own, puts the address in the environment and answers OpenFile from a
 * thread with its own GLib loop, while the test thread steps the harness. Answer() and Last()
 * carry the prepared reply and the recorded request between the two threads under a mutex. Without
 * a bus the tests are skipped, and without the GIO headers a single skipped test remains.
 */
#include <gtest/gtest.h>

#if __has_include(<gio/gio.h>)
#include <gio/gio.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/Photos.h"
#include "engine/platform/Window.h"
#include "engine/testing/Harness.h"

namespace {

// GDBus needs this description to register the object, and it checks incoming calls against the
// argument types given here.
constexpr const char* CHOOSER_XML = R"(<node><interface name="org.freedesktop.portal.FileChooser">
  <method name="OpenFile"><arg type="s" direction="in"/><arg type="s" direction="in"/>
    <arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method></interface></node>)";

// A session bus of the test's own with a desktop portal on it whose file chooser answers at
// once with what the test set: a file, or a cancel.
class FakePortal {
public:
    struct Asked {
        std::string Title;
        std::string Filters;  // the filters as GLib prints them
        // Kept beside the printed text because that is printed without type annotations: a 1 looks
        // the same whether it is signed or unsigned.
        std::string FilterType;
    };

    // The daemon prints its address as one line on its standard output, which is the pipe. The
    // parent has to close its own write end: if dbus-daemon cannot be run, the child exits with
    // 127 and the read must then see the end of the pipe instead of waiting forever. The address
    // stays empty in that case and no thread is started. Otherwise the constructor returns once
    // Serve() has made its attempt to take the portal's name.
    FakePortal() {
        int out[2];
        if (::pipe(out) != 0) return;
        _daemon = ::fork();
        if (_daemon == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        char c;
        while (::read(out[0], &c, 1) == 1 && c != '\n') _address += c;
        ::close(out[0]);
        if (_address.empty()) return;
        ::setenv("DBUS_SESSION_BUS_ADDRESS", _address.c_str(), 1);
        _thread = std::thread([this] { Serve(); });
        while (!_ready) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The loop is ended and the thread joined before the daemon is stopped, so Serve() lets go of
    // its connection while the bus still runs. The checks cover a constructor that returned early;
    // kill with a pid of -1 would signal every process it is permitted to.
    ~FakePortal() {
        if (_loop) g_main_loop_quit(_loop);
        if (_thread.joinable()) _thread.join();
        if (_daemon > 0) {
            ::kill(_daemon, SIGTERM);
            ::waitpid(_daemon, nullptr, 0);
        }
    }
    bool Running() const { return !_address.empty() && _owned; }
    // Holds for the calls that follow until it is set again. Code 0 goes with a chosen file and 1
    // with a cancel.
    void Answer(guint32 code, std::string uri) {
        std::lock_guard lock(_mutex);
        _code = code;
        _uri = std::move(uri);
    }
    std::optional<Asked> Last() {
        std::lock_guard lock(_mutex);
        return _asked;
    }

private:
    // The context is made the thread's default before the object is registered, because GDBus
    // delivers calls to the context that was the default at that moment. OnCall so runs on this
    // thread and can answer while the test thread is busy stepping.
    void Serve() {
        GMainContext* context = g_main_context_new();
        g_main_context_push_thread_default(context);
        _loop = g_main_loop_new(context, FALSE);
        GError* error = nullptr;
        GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
            _address.c_str(),
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        if (bus) {
            GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(CHOOSER_XML, nullptr);
            static const GDBusInterfaceVTable table = {OnCall, nullptr, nullptr, {}};
            // Registered before the name is requested, so whoever finds the name on the bus also
            // finds the object behind it.
            g_dbus_connection_register_object(bus, "/org/freedesktop/portal/desktop", node->interfaces[0], &table, this, nullptr,
                                              nullptr);
            GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                          "org.freedesktop.DBus", "RequestName",
                                                          g_variant_new("(su)", "org.freedesktop.portal.Desktop", 4u),
                                                          nullptr, G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &error);
            _owned = reply != nullptr;
            if (reply) g_variant_unref(reply);
            g_dbus_node_info_unref(node);
        }
        g_clear_error(&error);
        // Set even when the connection failed, or the constructor would wait forever; Running()
        // tells the two apart through _owned.
        _ready = true;
        g_main_loop_run(_loop);
        if (bus) g_object_unref(bus);
        g_main_loop_unref(_loop);
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
    }

    // Replies with the handle of a request, then sends the outcome as a Response signal on that
    // handle. The path follows from the caller's bus name and token: sender ":1.5" with token
    // "abc" gives ".../request/1_5/abc", so a caller can work it out and listen before it calls.
    static void OnCall(GDBusConnection* bus, const char* sender, const char*, const char*, const char*, GVariant* parameters,
                       GDBusMethodInvocation* invocation, gpointer data) {
        auto& self = *static_cast<FakePortal*>(data);
        const char *parent = nullptr, *title = nullptr;
        GVariant* options = nullptr;
        // The strings are borrowed from parameters, while options is a reference of our own. The
        // token found in options is borrowed from it, so the handle must be built before options
        // is released.
        g_variant_get(parameters, "(&s&s@a{sv})", &parent, &title, &options);
        const char* token = "t";
        g_variant_lookup(options, "handle_token", "&s", &token);
        GVariant* filters = g_variant_lookup_value(options, "filters", nullptr);
        gchar* printed = filters ? g_variant_print(filters, FALSE) : g_strdup("");
        std::string name = sender + 1;
        for (char& c : name)
            if (c == '.') c = '_';
        const std::string handle = "/org/freedesktop/portal/desktop/request/" + name + "/" + token;
        guint32 code;
        std::string uri;
        {
            // Held just for the exchange with the test thread, not during the D-Bus calls below.
            // The request is stored before the reply goes out, so a test that has its path also
            // finds Last() filled.
            std::lock_guard lock(self._mutex);
            self._asked = Asked{title, printed, filters ? g_variant_get_type_string(filters) : ""};
            code = self._code;
            uri = self._uri;
        }
        g_free(printed);
        if (filters) g_variant_unref(filters);
        g_variant_unref(options);
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", handle.c_str()));
        GVariantBuilder results;
        // An empty uri leaves "uris" out altogether. The builder needs no clearing, as
        // g_variant_new uses it up.
        g_variant_builder_init(&results, G_VARIANT_TYPE_VARDICT);
        if (!uri.empty()) {
            const char* uris[] = {uri.c_str(), nullptr};
            g_variant_builder_add(&results, "{sv}", "uris", g_variant_new_strv(uris, 1));
        }
        g_dbus_connection_emit_signal(bus, sender, handle.c_str(), "org.freedesktop.portal.Request", "Response",
                                      g_variant_new("(ua{sv})", code, &results), nullptr);
    }

    std::string _address;
    pid_t _daemon = -1;
    std::thread _thread;
    // Written by Serve() before _ready is set and read by the destructor, after the constructor
    // has waited for _ready.
    GMainLoop* _loop = nullptr;
    std::atomic<bool> _ready{false}, _owned{false};
    std::mutex _mutex;
    guint32 _code = 0;
    std::string _uri;
    std::optional<Asked> _asked;
};

class PortalChooser : public ::testing::Test {
protected:
    engine::testing::Harness h;
    FakePortal portal;

    // A skip here keeps the test body from running.
    void SetUp() override {
        if (!portal.Running()) GTEST_SKIP() << "no dbus-daemon to run a portal on";
        engine::WindowPresence::SetShown(true);
        engine::GalleryPicker::SetService(nullptr);
    }
    void TearDown() override { engine::WindowPresence::SetShown(false); }

    std::optional<std::string> Pick() {
        std::optional<std::string> got;
        const auto permission =
            engine::GalleryPicker::PickImage("Select an image", "image/*", [&](const std::string& path) { got = path; });
        EXPECT_EQ(permission, engine::PhotoPermission::Granted);
        EXPECT_TRUE(h.StepUntil([&] { return got.has_value(); }));
        return got;
    }
};

TEST_F(PortalChooser, TheDesktopPortalsChooserIsAskedForAnImageWithItsTitleAndFilter) {
    // The scheme goes and the percent-encoded UTF-8 is decoded: %D0%BA is the letter к.
    portal.Answer(0, "file:///home/mum/Pictures/%D0%BA%D0%BE%D0%B2%D1%80%D0%B8%D0%BA.jpg");
    EXPECT_EQ(Pick(), "/home/mum/Pictures/коврик.jpg");
    const auto asked = portal.Last();
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->Title, "Select an image");
    EXPECT_EQ(asked->Filters, "[('Images', [(1, 'image/*')])]") << "1: a MIME type";
    EXPECT_EQ(asked->FilterType, "a(sa(us))");
}

TEST_F(PortalChooser, ACancelledChooserGivesNoPath) {
    portal.Answer(1, "");
    EXPECT_EQ(Pick(), "");
    EXPECT_FALSE(engine::GalleryPicker::IsBusy());
}

}  // namespace
#else
// Keeps the suite visible as skipped where it cannot be built.
TEST(PortalChooser, NeedsGio) { GTEST_SKIP() << "built without GIO"; }
#endif
