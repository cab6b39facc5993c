#include "host/gtk/desktop.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <deque>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>

#include "host/files/host_commands.h"
#include "host/gtk/bridge_script.h"
#include "host/gtk/command_thread.h"
#include "host/gtk/gtk_dialogs.h"
#include "host/gtk/gtk_window_control.h"
#include "host/resources/page_files.h"
#include "host/security/secret.h"
#include "host/security/untrusted_json.h"
#include "host/startup/process_memory.h"
#include "host/startup/startup_marks.h"
#include "host/wire/answer_json.h"

namespace koralis::host {
namespace {

using nlohmann::json;

constexpr const char* SCHEME = "app";
constexpr std::string_view ORIGIN = "app://localhost";
constexpr const char* START_PAGE = "app://localhost/index.html";

bool isOwnPage(std::string_view uri) {
    return uri == ORIGIN || (uri.starts_with(ORIGIN) && uri.substr(ORIGIN.size()).starts_with("/"));
}

// One bridge call waiting for its turn on the main loop.
struct PendingCall {
    std::string message;             // the posted object as JSON text
    WebKitScriptMessageReply* reply; // owned reference
    JSCContext* context;             // owned reference, to build the answer in
};

class Desktop {
public:
    Desktop(Application& app, std::span<const EmbeddedFile> page, const DesktopOptions& options)
        : app_(app), page_(page), options_(options), key_(randomSecret()) {}

    ~Desktop() {
        app_.removeChangeListener(listener_);
        app_.removeProgressListener(progressListener_);
        // The command at work ends first; those still waiting are never run.
        commandThread_.reset();
        const std::string closing = answerText(json{{"ok", false}, {"error", "fermeture"}, {"kind", "internal"}});
        for (auto& call : queue_) finish(call, closing);
    }

    int run() {
        createWindow();
        if (options_.measureStartup) printStartupMark("view-created");
        services_ = std::make_unique<HostServices>(HostServices{*windowControl_, *boxes_, *files_});
        registerHostCommands(app_.commands(), *services_, app_);
        listener_ = app_.addChangeListener([this](const std::vector<std::string>& tables) {
            announceChange(tables);
        });
        progressListener_ = app_.addProgressListener([this](const json& progress) {
            runOnPage("window.dispatchEvent(new CustomEvent(\"koralis-progress\", {detail: " + progress.dump() + "}));");
        });
        webkit_web_view_load_uri(view_, START_PAGE);
        showWindow();
        gtk_main();
        return 0;
    }

private:
    void createWindow() {
        g_set_prgname("koralis");
        g_set_application_name("ZUZORIZ KORALIS");

        const std::string base = options_.webDataDir.string();
        const std::string cache = (options_.webDataDir / "cache").string();
        WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
            "base-data-directory", base.c_str(), "base-cache-directory", cache.c_str(), nullptr);
        context_ = webkit_web_context_new_with_website_data_manager(data);
        g_object_unref(data);
        // The page is French whatever language the machine speaks: the web view's own controls,
        // messages and default formats follow this list rather than the system's locale.
        const gchar* const languages[] = {"fr-FR", "fr", nullptr};
        webkit_web_context_set_preferred_languages(context_, languages);
        webkit_web_context_register_uri_scheme(context_, SCHEME, &Desktop::onSchemeRequest, this, nullptr);
        WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_);
        webkit_security_manager_register_uri_scheme_as_secure(security, SCHEME);
        webkit_security_manager_register_uri_scheme_as_cors_enabled(security, SCHEME);
        if (options_.automation) {
            webkit_web_context_set_automation_allowed(context_, TRUE);
            g_signal_connect(context_, "automation-started", G_CALLBACK(&Desktop::onAutomationStarted), this);
        }

        content_ = webkit_user_content_manager_new();
        addScript(bridgeScript(key_));
        g_signal_connect(content_, "script-message-with-reply-received::koralis",
                         G_CALLBACK(&Desktop::onBridgeMessage), this);
        webkit_user_content_manager_register_script_message_handler_with_reply(content_, "koralis", nullptr);
        if (options_.measureStartup) {
            addScript(startupProbeScript());
            g_signal_connect(content_, "script-message-received::koralisStartup",
                             G_CALLBACK(&Desktop::onStartupProbe), this);
            webkit_user_content_manager_register_script_message_handler(content_, "koralisStartup");
        }

        view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_,
                                             "user-content-manager", content_,
                                             "is-controlled-by-automation", options_.automation, nullptr));
        WebKitSettings* settings = webkit_web_view_get_settings(view_);
        webkit_settings_set_enable_developer_extras(settings, FALSE);
        webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
        // Forms and lists draw fast enough on the processor. Drawing through OpenGL cost a third of
        // the start's processor time and 95 MB in the page's process where there is no GPU (the
        // software renderer), for nothing this page shows.
        webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);

        window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
        gtk_window_set_title(window_, "ZUZORIZ KORALIS");
        gtk_window_set_role(window_, "main");
        gtk_window_set_decorated(window_, FALSE);
        gtk_window_set_resizable(window_, TRUE);
        gtk_window_set_default_size(window_, 1280, 820);
        GdkGeometry limits{};
        limits.min_width = 1000;
        limits.min_height = 650;
        gtk_window_set_geometry_hints(window_, nullptr, &limits, GDK_HINT_MIN_SIZE);
        gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
        // Files dropped on the window must not reach the page (nor navigate the view to them).
        gtk_drag_dest_unset(GTK_WIDGET(view_));

        windowControl_ = std::make_unique<GtkWindowControl>(window_);
        boxes_ = std::make_unique<GtkMessageBoxes>(window_);
        files_ = std::make_unique<GtkFileDialogs>(window_);

        g_signal_connect(window_, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
        g_signal_connect(view_, "decide-policy", G_CALLBACK(&Desktop::onDecidePolicy), this);
        g_signal_connect(view_, "create", G_CALLBACK(&Desktop::onCreate), this);
        g_signal_connect(view_, "close", G_CALLBACK(&Desktop::onViewClose), this);
        g_signal_connect(view_, "button-press-event", G_CALLBACK(&Desktop::onButtonPress), this);
        g_signal_connect(view_, "web-process-terminated", G_CALLBACK(&Desktop::onWebProcessTerminated), this);
        gtk_widget_show(GTK_WIDGET(view_));
    }

    void addScript(const std::string& source) {
        WebKitUserScript* script = webkit_user_script_new(
            source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
            WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(content_, script);
        webkit_user_script_unref(script);
    }

    // --- the page's files ------------------------------------------------------------------
    static void onSchemeRequest(WebKitURISchemeRequest* request, gpointer data) {
        auto* self = static_cast<Desktop*>(data);
        const std::string uri = webkit_uri_scheme_request_get_uri(request);
        if (self->options_.measureStartup && !self->pageRequested_) {
            self->pageRequested_ = true;
            printStartupMark("page-requested");
        }
        std::optional<PageFile> file;
        std::string failure;
        try {
            if (isOwnPage(uri)) file = findPageFile(self->page_, webkit_uri_scheme_request_get_path(request));
            if (!file) failure = "ressource absente : " + uri;
        } catch (const std::exception& e) {
            failure = e.what();
        }
        if (!file) {
            std::cerr << "koralis: " << failure << std::endl;
            GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, failure.c_str());
            webkit_uri_scheme_request_finish_error(request, error);
            g_error_free(error);
            return;
        }
        auto* body = new std::string(std::move(file->body));
        GBytes* bytes = g_bytes_new_with_free_func(body->data(), body->size(),
                                                   [](gpointer p) { delete static_cast<std::string*>(p); }, body);
        GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
        WebKitURISchemeResponse* response =
            webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
        webkit_uri_scheme_response_set_status(response, 200, "OK");
        webkit_uri_scheme_response_set_content_type(response, file->contentType.c_str());
        SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
        soup_message_headers_append(headers, "Content-Type", file->contentType.c_str());
        soup_message_headers_append(headers, "Content-Length", std::to_string(g_bytes_get_size(bytes)).c_str());
        webkit_uri_scheme_response_set_http_headers(response, headers);
        webkit_uri_scheme_request_finish_with_response(request, response);
        g_object_unref(response);
        g_object_unref(stream);
        g_bytes_unref(bytes);
    }

    // --- the bridge ------------------------------------------------------------------------
    static gboolean onBridgeMessage(WebKitUserContentManager*, JSCValue* value,
                                    WebKitScriptMessageReply* reply, gpointer data) {
        auto* self = static_cast<Desktop*>(data);
        // The bridge script posts its call as JSON text, read here with a bound on nesting. Any
        // other value did not come from the bridge script and is refused unread.
        gchar* text = jsc_value_is_string(value) ? jsc_value_to_string(value) : nullptr;
        PendingCall call{text ? text : "null", webkit_script_message_reply_ref(reply),
                         JSC_CONTEXT(g_object_ref(jsc_value_get_context(value)))};
        g_free(text);
        // Answered from the main loop, not inside WebKit's signal: a command may open a dialog
        // that runs a loop of its own. One idle source per call, so calls that arrive while a box
        // is open (the page keeps reading while an alert shows) are answered from that loop.
        self->queue_.push_back(std::move(call));
        g_idle_add(&Desktop::onIdle, self);
        return TRUE;
    }

    static gboolean onIdle(gpointer data) {
        auto* self = static_cast<Desktop*>(data);
        if (self->queue_.empty()) return G_SOURCE_REMOVE;
        auto call = std::make_shared<PendingCall>(std::move(self->queue_.front()));
        self->queue_.pop_front();
        self->dispatch(std::move(call));
        return G_SOURCE_REMOVE;
    }

    // A command that acts on the window or waits on the user runs here, on the toolkit's thread;
    // every other one on the command thread, so that the window goes on drawing (and delivering
    // the progress of a restore) while it works. The answer is made into text where the command
    // ran and handed to the page from the main loop.
    void dispatch(std::shared_ptr<PendingCall> call) {
        json message;
        if (const auto refusal = readCall(call->message, message)) return finish(*call, answerText(*refusal));
        std::string command = message["command"].get<std::string>();
        json args = message.contains("args") ? std::move(message["args"]) : json(nullptr);
        if (usesTheWindow(command)) return finish(*call, outcomeText(app_.invokeAlongside(command, args)));
        // Queued behind a list's figures, the call stops them as it would in the browser mode.
        auto queued = app_.queueCall(command);
        commandThread_->post([this, call = std::move(call), command = std::move(command), args = std::move(args),
                              queued = std::move(queued)]() mutable {
            queued.reset();
            std::string text = outcomeText(app_.invoke(command, args));
            onMainLoop([this, call, text = std::move(text)] { finish(*call, text); });
        });
    }

    // Reads a posted call into `message`; answers the refusal when it is not this page's call.
    std::optional<json> readCall(const std::string& text, json& message) {
        try {
            message = parseUntrustedJson(text);
        } catch (const UnreadableJson& e) {
            std::cerr << "koralis: an unreadable bridge message was refused: " << e.what() << std::endl;
            return json{{"ok", false}, {"error", "appel refusé"}, {"kind", "argument"}};
        }
        // Only the main frame's bridge script holds the key: anything else is refused unread.
        const bool keyed = message.is_object() && message.contains("key") && message["key"].is_string() &&
                           sameSecret(message["key"].get<std::string>(), key_);
        if (!keyed) {
            std::cerr << "koralis: a bridge message without this launch's key was refused" << std::endl;
            return json{{"ok", false}, {"error", "appel refusé"}, {"kind", "argument"}};
        }
        if (!message.contains("command") || !message["command"].is_string()) {
            return json{{"ok", false}, {"error", "the call names no command"}, {"kind", "argument"}};
        }
        return std::nullopt;
    }

    static std::string outcomeText(CommandOutcome outcome) {
        if (outcome.ok) return answerText(json{{"ok", true}, {"value", std::move(outcome.value)}});
        return answerText(json{{"ok", false}, {"error", outcome.error}, {"kind", errorKindName(outcome.kind)}});
    }

    void finish(PendingCall& call, const std::string& text) {
        // The answer crosses as its JSON text, which the bridge script parses in the page: made
        // into a value here, it was built in this process's engine and then copied object by
        // object into the page's, three times the cost of the page's own parse for a list's
        // answer (the entry history's 67 KB: 235 → 76 ms a keystroke, measured side by side).
        JSCValue* value = jsc_value_new_string(call.context, text.c_str());
        webkit_script_message_reply_return_value(call.reply, value);
        g_object_unref(value);
        webkit_script_message_reply_unref(call.reply);
        g_object_unref(call.context);
        call.reply = nullptr;
        call.context = nullptr;
        releaseMemoryAfter(text.size());
    }

    void announceChange(const std::vector<std::string>& tables) {
        runOnPage("window.dispatchEvent(new CustomEvent(\"koralis-changed\", {detail: " +
                  json{{"tables", tables}}.dump() + "}));");
    }

    void runOnPage(const std::string& script) {
        onMainLoop([this, script] {
            webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
        });
    }

    // Runs `work` on the main loop, after what was asked before it: notices and answers come from
    // the command thread, and the view is touched on the main loop only.
    static void onMainLoop(std::function<void()> work) {
        g_idle_add(
            [](gpointer data) -> gboolean {
                std::unique_ptr<std::function<void()>> job(static_cast<std::function<void()>*>(data));
                (*job)();
                return G_SOURCE_REMOVE;
            },
            new std::function<void()>(std::move(work)));
    }

    // --- the view and the window -------------------------------------------------------------
    // Start-up hook: the window appears and takes the keyboard focus once its page is loading.
    // Shown right after the load is asked for, not on the view's load-started signal: a view that
    // became visible while its page was already loading hidden often waited half a second before
    // building the page (bench_startup: 1.9 s to a usable first screen, 1.4 s now).
    void showWindow() {
        gtk_widget_show(GTK_WIDGET(window_));
        gtk_window_present(window_);
        if (options_.measureStartup) printStartupMark("window-shown");
    }

    static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer) {
        if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
        WebKitNavigationAction* action =
            webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        const std::string uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        // Blank frames carry nothing from elsewhere; every other address must be our own page.
        if (isOwnPage(uri) || uri == "about:blank" || uri == "about:srcdoc") return FALSE;
        std::cerr << "koralis: navigation to " << uri << " refused" << std::endl;
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }

    static GtkWidget* onCreate(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

    static void onViewClose(WebKitWebView*, gpointer data) {
        gtk_window_close(static_cast<Desktop*>(data)->window_);
    }

    static gboolean onButtonPress(GtkWidget*, GdkEventButton* event, gpointer data) {
        static_cast<Desktop*>(data)->windowControl_->notePress(*event);
        return FALSE;  // the page still receives the press
    }

    static void onWebProcessTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer) {
        std::cerr << "koralis: the page's process ended ("
                  << (reason == WEBKIT_WEB_PROCESS_CRASHED ? "crash" : "memory or request")
                  << "); reloading the page" << std::endl;
        webkit_web_view_load_uri(view, START_PAGE);
    }

    static WebKitWebView* onCreateAutomationView(WebKitAutomationSession*, gpointer data) {
        return static_cast<Desktop*>(data)->view_;
    }

    static void onAutomationStarted(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
        WebKitApplicationInfo* info = webkit_application_info_new();
        webkit_application_info_set_name(info, "koralis");
        webkit_application_info_set_version(info, 1, 1, 0);
        webkit_automation_session_set_application_info(session, info);
        webkit_application_info_unref(info);
        g_signal_connect(session, "create-web-view", G_CALLBACK(&Desktop::onCreateAutomationView), data);
    }

    static void onStartupProbe(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        gchar* text = jsc_value_to_string(webkit_javascript_result_get_js_value(result));
        G_GNUC_END_IGNORE_DEPRECATIONS
        printStartupMark(text);
        g_free(text);
    }

    Application& app_;
    std::span<const EmbeddedFile> page_;
    DesktopOptions options_;
    std::string key_;
    WebKitWebContext* context_ = nullptr;
    WebKitUserContentManager* content_ = nullptr;
    WebKitWebView* view_ = nullptr;
    GtkWindow* window_ = nullptr;
    std::unique_ptr<GtkWindowControl> windowControl_;
    std::unique_ptr<GtkMessageBoxes> boxes_;
    std::unique_ptr<GtkFileDialogs> files_;
    std::unique_ptr<HostServices> services_;
    std::deque<PendingCall> queue_;
    std::unique_ptr<CommandThread> commandThread_ = std::make_unique<CommandThread>();
    int listener_ = 0;
    int progressListener_ = 0;
    bool pageRequested_ = false;  // for --measure-startup
};

}  // namespace

int runDesktop(Application& app, std::span<const EmbeddedFile> page, const DesktopOptions& options) {
    if (!gtk_init_check(nullptr, nullptr)) {
        throw std::runtime_error("impossible d'ouvrir l'affichage");
    }
    if (options.measureStartup) printStartupMark("display-open");
    Desktop desktop(app, page, options);
    return desktop.run();
}

}  // namespace koralis::host
