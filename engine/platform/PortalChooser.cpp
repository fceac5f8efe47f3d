// The desktop portal's file chooser (org.freedesktop.portal.FileChooser over the session bus),
// which every Flatpak-era desktop answers with its own dialog. Built as libzavikom_portal.so
// apart from the program (engine/portal.cmake) and opened only when a picture is picked, so
// that GLib's libraries never slow the start.
#include <gio/gio.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>

namespace {

constexpr const char* PORTAL = "org.freedesktop.portal.Desktop";
constexpr const char* PORTAL_PATH = "/org/freedesktop/portal/desktop";
// How long a chooser may stay open before the wait is given up.
constexpr guint MOST_SECONDS = 30 * 60;

void Put(const std::string& text, char* out, int size) {
    if (!out || size <= 0) return;
    std::strncpy(out, text.c_str(), std::size_t(size) - 1);
    out[size - 1] = '\0';
}

std::string Take(GError* error) {
    std::string text = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    return text;
}

bool Available(std::string& why) {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        why = "no session bus: " + Take(error);
        return false;
    }
    bool found = false;
    for (const char* method : {"NameHasOwner", "ListActivatableNames"}) {
        GVariant* reply = g_dbus_connection_call_sync(
            bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
            std::strcmp(method, "NameHasOwner") == 0 ? g_variant_new("(s)", PORTAL) : nullptr, nullptr,
            G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, &error);
        if (!reply) {
            g_clear_error(&error);
            continue;
        }
        if (std::strcmp(method, "NameHasOwner") == 0) {
            gboolean owned = FALSE;
            g_variant_get(reply, "(b)", &owned);
            found = owned;
        } else {
            GVariantIter* names = nullptr;
            const char* name = nullptr;
            g_variant_get(reply, "(as)", &names);
            while (g_variant_iter_next(names, "&s", &name))
                if (std::strcmp(name, PORTAL) == 0) found = true;
            g_variant_iter_free(names);
        }
        g_variant_unref(reply);
        if (found) break;
    }
    g_object_unref(bus);
    if (!found) why = "no desktop portal on the session bus";
    return found;
}

struct Waiting {
    bool Done = false;
    guint32 Code = 2;
    std::string Uri;
};

void OnResponse(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters, gpointer data) {
    auto& wait = *static_cast<Waiting*>(data);
    GVariant* results = nullptr;
    g_variant_get(parameters, "(u@a{sv})", &wait.Code, &results);
    const char** uris = nullptr;
    if (results && g_variant_lookup(results, "uris", "^a&s", &uris)) {
        if (uris && uris[0]) wait.Uri = uris[0];
        g_free(uris);
    }
    if (results) g_variant_unref(results);
    wait.Done = true;
}

gboolean OnTimeout(gpointer data) {
    static_cast<Waiting*>(data)->Done = true;
    return G_SOURCE_REMOVE;
}

// 0 picked (the file in `path`), 1 cancelled, 2 failed (the reason in `error`).
int Pick(const char* title, const char* mimeType, std::string& path, std::string& error) {
    GError* failure = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &failure);
    if (!bus) {
        error = "no session bus: " + Take(failure);
        return 2;
    }
    // The answer comes as a signal on a request object whose path the portal makes from our
    // name on the bus and a token of ours; listening there before asking misses nothing.
    static std::atomic<int> counter{0};
    const std::string token = "zavikom_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
    std::string sender = g_dbus_connection_get_unique_name(bus) + 1;
    for (char& c : sender)
        if (c == '.') c = '_';
    std::string request = std::string(PORTAL_PATH) + "/request/" + sender + "/" + token;

    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    Waiting wait;
    guint subscription = g_dbus_connection_signal_subscribe(bus, nullptr, "org.freedesktop.portal.Request", "Response",
                                                            request.c_str(), nullptr, G_DBUS_SIGNAL_FLAGS_NONE, OnResponse,
                                                            &wait, nullptr);
    GVariantBuilder patterns;
    g_variant_builder_init(&patterns, G_VARIANT_TYPE("a(us)"));
    g_variant_builder_add(&patterns, "(us)", 1u, mimeType);  // 1: a MIME type, 0 would be a glob
    GVariantBuilder filters;
    g_variant_builder_init(&filters, G_VARIANT_TYPE("a(sa(us))"));
    g_variant_builder_add(&filters, "(sa(us))", "Images", &patterns);
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
    g_variant_builder_add(&options, "{sv}", "modal", g_variant_new_boolean(TRUE));
    g_variant_builder_add(&options, "{sv}", "filters", g_variant_builder_end(&filters));
    GVariant* reply = g_dbus_connection_call_sync(bus, PORTAL, PORTAL_PATH, "org.freedesktop.portal.FileChooser", "OpenFile",
                                                  g_variant_new("(ssa{sv})", "", title, &options), G_VARIANT_TYPE("(o)"),
                                                  G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, &failure);
    int result = 2;
    if (!reply) {
        error = "the desktop portal refused: " + Take(failure);
    } else {
        const char* handle = nullptr;
        g_variant_get(reply, "(&o)", &handle);
        // An older portal answers on a path of its own making.
        if (handle && request != handle) {
            g_dbus_connection_signal_unsubscribe(bus, subscription);
            request = handle;
            subscription = g_dbus_connection_signal_subscribe(bus, nullptr, "org.freedesktop.portal.Request", "Response",
                                                              request.c_str(), nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
                                                              OnResponse, &wait, nullptr);
        }
        g_variant_unref(reply);
        GSource* timeout = g_timeout_source_new_seconds(MOST_SECONDS);
        g_source_set_callback(timeout, OnTimeout, &wait, nullptr);
        g_source_attach(timeout, context);
        while (!wait.Done) g_main_context_iteration(context, TRUE);
        g_source_destroy(timeout);
        g_source_unref(timeout);
        if (wait.Code == 1) {
            result = 1;  // the user cancelled
        } else if (wait.Code != 0) {
            error = wait.Uri.empty() && wait.Code == 2 ? "the desktop portal gave no answer" : "the desktop portal failed";
        } else if (wait.Uri.empty()) {
            result = 1;
        } else if (char* file = g_filename_from_uri(wait.Uri.c_str(), nullptr, &failure)) {
            path = file;
            g_free(file);
            result = 0;
        } else {
            error = "the desktop portal answered no local file: " + Take(failure);
        }
    }
    g_dbus_connection_signal_unsubscribe(bus, subscription);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    g_object_unref(bus);
    return result;
}

}  // namespace

// 1 when the session bus has a desktop portal; otherwise 0 with the reason in `why`.
extern "C" __attribute__((visibility("default"))) int ZavikomPortalAvailable(char* why, int whySize) {
    std::string reason;
    if (Available(reason)) return 1;
    Put(reason, why, whySize);
    return 0;
}

// Shows the portal's chooser and waits: 0 with the file in `path`, 1 cancelled, 2 failed.
extern "C" __attribute__((visibility("default"))) int ZavikomPortalPick(const char* title, const char* mimeType, char* path,
                                                                        int pathSize, char* error, int errorSize) {
    std::string file, reason;
    const int result = Pick(title, mimeType, file, reason);
    Put(file, path, pathSize);
    Put(reason, error, errorSize);
    return result;
}
