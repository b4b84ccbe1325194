// The settings dialogs in GTK 3: one fixed layout per dialog, laid out in pixels from the
// dialog-unit tables of the model. The model holds every state; after each event the widgets
// are set from it again.
#include "configtool/ui/dialogs_gtk.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <map>

#include "configtool/ui/picture.h"

namespace config {

namespace {

// The dialogs' small 8-point font and controls as tight as the dialog units allow.
constexpr char kCss[] =
    "* { font-family: Sans; font-size: 8pt; }\n"
    "button { min-height: 0; min-width: 0; padding: 0 2px; }\n"
    "button.toggle:checked { background-image: none; background-color: #b9c9e2;"
    " box-shadow: inset 1px 1px 2px rgba(0, 0, 0, 0.35); }\n"
    "checkbutton, radiobutton { min-height: 0; padding: 0; }\n"
    "check, radio { min-width: 11px; min-height: 11px; margin: 0 4px 0 0; padding: 0; }\n"
    "notebook tab { min-height: 0; padding: 2px 10px; }\n"
    "notebook header { padding: 0; }\n"
    "frame > label { margin: 0; }\n";

int PixelsX(int units) { return DialogUnitsToPixelsX(units); }
int PixelsY(int units) { return DialogUnitsToPixelsY(units); }

// Shows the model's state in GTK widgets. An event passes Current, becomes a command to the model,
// and Sync then sets the widgets from the model, so no handler changes a widget's state by itself.
class DialogsUi {
 public:
  // Needs an open display, since the style sheet is attached to the default screen; OpenDisplay
  // has to succeed first.
  DialogsUi(ConfigDialogs& model, std::string snapshotFolder)
      : model_(model), snapshotFolder_(std::move(snapshotFolder)) {
    std::vector<uint8_t> rgb = DrawPicture();
    picture_ = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, kPictureSize, kPictureSize);
    // A pixbuf may pad its rows: 250 pixels take 750 bytes, but the stride can be larger, so the
    // picture is copied row by row and not as one block.
    const int stride = gdk_pixbuf_get_rowstride(picture_);
    guchar* dst = gdk_pixbuf_get_pixels(picture_);
    for (int y = 0; y < kPictureSize; ++y)
      std::copy_n(&rgb[static_cast<size_t>(y) * kPictureSize * 3], kPictureSize * 3, dst + y * stride);

    // The program's icon, in two sizes, is the picture made small.
    GList* icons = nullptr;
    for (int size : {32, 16})
      icons = g_list_append(icons, gdk_pixbuf_scale_simple(picture_, size, size, GDK_INTERP_BILINEAR));
    gtk_window_set_default_icon_list(icons);
    // GTK holds its own references to the icons, so the list and the scaled pictures are released
    // here.
    g_list_free_full(icons, g_object_unref);

    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, kCss, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
  }
  ~DialogsUi() { g_object_unref(picture_); }

  // Builds the quality dialog, brings it in line with the model and stays in the GTK main loop
  // until Sync finds that the model has ended.
  void Run() {
    Build(QualityDialog(), quality_, nullptr);
    Sync();
    // The snapshot steps come from a timer, not from a plain loop, so that GTK can lay out and
    // draw between one step and the next.
    if (!snapshotFolder_.empty()) g_timeout_add(250, &DialogsUi::SnapshotStep, this);
    gtk_main();
  }

 private:
  using Open = ConfigDialogs::Open;
  // The widgets of one dialog, by control id. A null window means the dialog is not built. Build
  // stores the address of this struct in the window, so it must stay in place while the window
  // lives; the two dialogs are therefore members of DialogsUi.
  struct Dialog {
    GtkWidget* window = nullptr;
    std::map<int, GtkWidget*> controls;
    GtkWidget* notebook = nullptr;
    Open which = Open::None;
  };

  // Fills `d` from the dialog's table. With an owner the window is modal and stays above it, which
  // keeps the user out of the quality dialog while the configuration dialog is open.
  void Build(const DialogDef& def, Dialog& d, GtkWidget* owner) {
    d.which = def.id == kDialogQuality ? Open::Quality : Open::Configuration;
    d.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* win = GTK_WINDOW(d.window);
    gtk_window_set_title(win, def.caption);
    gtk_window_set_resizable(win, FALSE);
    gtk_window_set_deletable(win, FALSE);
    gtk_window_set_type_hint(win, GDK_WINDOW_TYPE_HINT_DIALOG);
    gtk_window_set_position(win, GTK_WIN_POS_CENTER);
    if (owner) {
      gtk_window_set_transient_for(win, GTK_WINDOW(owner));
      gtk_window_set_modal(win, TRUE);
    }
    // Current reads this pointer to learn which dialog an event came from.
    g_object_set_data(G_OBJECT(d.window), "dialog", &d);
    g_signal_connect(d.window, "key-press-event", G_CALLBACK(&DialogsUi::OnKeyPress), this);
    g_signal_connect(d.window, "key-release-event", G_CALLBACK(&DialogsUi::OnKeyRelease), this);
    g_signal_connect(d.window, "delete-event", G_CALLBACK(&DialogsUi::OnDelete), this);

    GtkWidget* fixed = gtk_fixed_new();
    gtk_widget_set_size_request(fixed, PixelsX(def.width), PixelsY(def.height));
    gtk_container_add(GTK_CONTAINER(d.window), fixed);

    // Group boxes first, so that the choices inside them lie on top.
    GSList* radios = nullptr;
    for (int pass = 0; pass < 2; ++pass) {
      for (const ControlDef& c : def.controls) {
        // Pass 0 takes the group boxes and pass 1 everything else; a control put into the fixed
        // layout later is drawn over the earlier ones.
        if ((c.kind == ControlKind::GroupBox) != (pass == 0)) continue;
        GtkWidget* w = MakeControl(c, d, radios);
        // OnClicked hands this id to the model as the command.
        g_object_set_data(G_OBJECT(w), "control-id", GINT_TO_POINTER(c.id));
        // The size is the difference of the two converted edges, not the converted width. Controls
        // that share an edge in dialog units then share it in pixels too, however the conversion
        // rounds.
        gtk_widget_set_size_request(w, PixelsX(c.x + c.width) - PixelsX(c.x),
                                    PixelsY(c.y + c.height) - PixelsY(c.y));
        gtk_fixed_put(GTK_FIXED(fixed), w, PixelsX(c.x), PixelsY(c.y));
        d.controls[c.id] = w;
        if (c.kind == ControlKind::DefaultButton) {
          // GTK accepts a widget as the window's default only when it can be one, so this comes
          // before gtk_window_set_default.
          gtk_widget_set_can_default(w, TRUE);
          gtk_window_set_default(win, w);
        }
      }
    }
    // This shows the controls of both tabs; Sync then hides those of the configuration dialog that
    // the model calls invisible.
    gtk_widget_show_all(d.window);
    // The focus starts on the first control of the table, the dialog's first button.
    for (const ControlDef& c : def.controls) {
      if (c.kind == ControlKind::DefaultButton || c.kind == ControlKind::Button) {
        gtk_widget_grab_focus(d.controls[c.id]);
        break;
      }
    }
  }

  // Creates the widget and connects its signal; place, size and id are set by Build. `radios`
  // carries the radio group from call to call, so the radio buttons of one dialog form a single
  // group.
  GtkWidget* MakeControl(const ControlDef& c, Dialog& d, GSList*& radios) {
    GtkWidget* w = nullptr;
    switch (c.kind) {
      case ControlKind::DefaultButton:
      case ControlKind::Button:
        w = gtk_button_new_with_label(c.text);
        g_signal_connect(w, "clicked", G_CALLBACK(&DialogsUi::OnClicked), this);
        break;
      case ControlKind::Radio:
        w = gtk_radio_button_new_with_label(radios, c.text);
        // The head of the group list changes with each button added, so it is fetched again for
        // the next one.
        radios = gtk_radio_button_get_group(GTK_RADIO_BUTTON(w));
        g_signal_connect(w, "clicked", G_CALLBACK(&DialogsUi::OnClicked), this);
        break;
      case ControlKind::PushCheck:
        w = gtk_toggle_button_new_with_label(c.text);
        // The style sheet's "button.toggle:checked" rule, which makes the pressed state visible,
        // matches on this class.
        gtk_style_context_add_class(gtk_widget_get_style_context(w), "toggle");
        g_signal_connect(w, "clicked", G_CALLBACK(&DialogsUi::OnClicked), this);
        break;
      case ControlKind::Check:
        w = gtk_check_button_new_with_label(c.text);
        g_signal_connect(w, "clicked", G_CALLBACK(&DialogsUi::OnClicked), this);
        break;
      case ControlKind::GroupBox:
        w = gtk_frame_new(c.text);
        break;
      case ControlKind::Picture:
        w = gtk_drawing_area_new();
        g_signal_connect(w, "draw", G_CALLBACK(&DialogsUi::OnDrawPicture), this);
        break;
      case ControlKind::Tab:
        w = gtk_notebook_new();
        gtk_notebook_set_show_border(GTK_NOTEBOOK(w), FALSE);
        // The pages are empty boxes that only provide the tabs. The controls lie on the fixed
        // layout over the notebook, and Sync shows or hides them to suit the tab.
        for (int tab = 0; tab < 2; ++tab) {
          gtk_notebook_append_page(GTK_NOTEBOOK(w), gtk_box_new(GTK_ORIENTATION_VERTICAL, 0),
                                   gtk_label_new(TabText(tab)));
        }
        // Connected after the pages are added, because the first page of a notebook becomes the
        // current one at once and would be reported as a switch.
        g_signal_connect(w, "switch-page", G_CALLBACK(&DialogsUi::OnSwitchPage), this);
        d.notebook = w;
        break;
    }
    return w;
  }

  // Sets every widget from the model and opens or closes the configuration dialog.
  void Sync() {
    // Setting a toggle button or a page emits the same signals as a user's click. While this flag
    // is set, Current turns them away; otherwise each update would come back to the model as a new
    // command.
    syncing_ = true;
    if (model_.open() == Open::Configuration && !configuration_.window) {
      Build(ConfigurationDialog(), configuration_, quality_.window);
    }
    if (model_.open() != Open::Configuration && configuration_.window) {
      gtk_widget_destroy(configuration_.window);
      // The reset also empties the control map, so the loop below does not touch destroyed widgets
      // and a later opening builds the dialog afresh.
      configuration_ = Dialog{};
    }
    for (Dialog* d : {&quality_, &configuration_}) {
      for (auto& [id, w] : d->controls) {
        // Check and radio buttons derive from the toggle button, so this one test covers every
        // control with an on/off state.
        if (GTK_IS_TOGGLE_BUTTON(w)) gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(w), model_.Checked(id));
        if (d == &configuration_) gtk_widget_set_visible(w, model_.Visible(id));
      }
      if (d->notebook && gtk_notebook_get_current_page(GTK_NOTEBOOK(d->notebook)) != model_.tab())
        gtk_notebook_set_current_page(GTK_NOTEBOOK(d->notebook), model_.tab());
    }
    syncing_ = false;
    if (model_.ended()) {
      // Clearing quality_ along with its window leaves no pointers to destroyed widgets behind.
      if (quality_.window) gtk_widget_destroy(quality_.window);
      quality_ = Dialog{};
      gtk_main_quit();
    }
  }

  // Whether events of `window` may reach the model: only those of the dialog that is open.
  bool Current(GtkWidget* window) const {
    auto* d = static_cast<Dialog*>(g_object_get_data(G_OBJECT(window), "dialog"));
    // Three things stop an event: Sync is at work, the widget is not yet inside a dialog window,
    // or its dialog is not the one the model has open.
    return !syncing_ && d && d->which == model_.open();
  }

  static void OnClicked(GtkWidget* w, gpointer self) {
    auto* ui = static_cast<DialogsUi*>(self);
    if (!ui->Current(gtk_widget_get_toplevel(w))) return;
    // A radio button that another one clears also reports a click; only the one set counts.
    if (GTK_IS_RADIO_BUTTON(w) && !gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(w))) return;
    // GTK has already flipped a toggle button when the click arrives. The model decides whether
    // the change holds, and Sync puts the button back if it does not.
    ui->model_.Command(GPOINTER_TO_INT(g_object_get_data(G_OBJECT(w), "control-id")));
    // Sync may destroy the window that holds `w`, as when a button closes the configuration
    // dialog, so `w` must not be used after this call.
    ui->Sync();
  }

  static void OnSwitchPage(GtkNotebook* notebook, GtkWidget*, guint page, gpointer self) {
    auto* ui = static_cast<DialogsUi*>(self);
    if (!ui->Current(gtk_widget_get_toplevel(GTK_WIDGET(notebook)))) return;
    ui->model_.SelectTab(static_cast<int>(page));
    // The page changes after this handler; set the controls once it has.
    g_idle_add(
        [](gpointer p) -> gboolean {
          // Once the notebook has changed to the page the model was told of, Sync has no page to
          // set and only adjusts the controls.
          static_cast<DialogsUi*>(p)->Sync();
          return G_SOURCE_REMOVE;
        },
        ui);
  }

  // The window's handler runs before the key goes to the focused control, so Escape cancels
  // wherever the focus is. Escape is consumed even when the dialog is not the current one.
  static gboolean OnKeyPress(GtkWidget* window, GdkEventKey* event, gpointer self) {
    auto* ui = static_cast<DialogsUi*>(self);
    if (event->keyval != GDK_KEY_Escape) return FALSE;
    if (ui->Current(window)) {
      ui->model_.Command(kIdCancel);
      ui->Sync();
    }
    return TRUE;
  }

  // A release of Escape reaches the dialog itself only when none of its controls has the focus.
  static gboolean OnKeyRelease(GtkWidget* window, GdkEventKey* event, gpointer self) {
    auto* ui = static_cast<DialogsUi*>(self);
    if (event->keyval != GDK_KEY_Escape) return FALSE;
    // This handler sees each key release in the window, whichever control has the focus, so the
    // focus has to be asked for here.
    if (ui->Current(window) && !gtk_window_get_focus(GTK_WINDOW(window))) {
      ui->model_.EscapeReleased();
      ui->Sync();
    }
    return TRUE;
  }

  // Closing from the window manager is the cancel command.
  static gboolean OnDelete(GtkWidget* window, GdkEvent*, gpointer self) {
    auto* ui = static_cast<DialogsUi*>(self);
    if (ui->Current(window)) {
      ui->model_.Command(kIdCancel);
      ui->Sync();
    }
    // TRUE keeps GTK from destroying the window itself. Only Sync may do that, because it also
    // clears the Dialog that points to the widgets.
    return TRUE;
  }

  // The picture at its own size, centred in the control and cut at its edges.
  static gboolean OnDrawPicture(GtkWidget* w, cairo_t* cr, gpointer self) {
    auto* ui = static_cast<DialogsUi*>(self);
    // The offset is negative for a control smaller than the picture: at a width of 200 it is (200
    // - 250) / 2 = -25, so 25 pixels are lost on each side.
    const int x = (gtk_widget_get_allocated_width(w) - kPictureSize) / 2;
    const int y = (gtk_widget_get_allocated_height(w) - kPictureSize) / 2;
    gdk_cairo_set_source_pixbuf(cr, ui->picture_, x, y);
    cairo_paint(cr);
    return TRUE;
  }

  // Has GTK draw the window into a memory image, so nothing is read from the screen. The image has
  // the allocated size, so the window must have been laid out before.
  void Save(GtkWidget* window, const char* name) {
    const int width = gtk_widget_get_allocated_width(window);
    const int height = gtk_widget_get_allocated_height(window);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    gtk_widget_draw(window, cr);
    cairo_destroy(cr);
    const std::string path = snapshotFolder_ + "/" + name;
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
  }

  // One step per timer tick. A step first saves what the steps before it brought about and then
  // triggers the next change, which has until the next tick to be drawn. Clicks go through the
  // same handlers as the user's.
  static gboolean SnapshotStep(gpointer self) {
    auto* ui = static_cast<DialogsUi*>(self);
    switch (ui->snapshotStep_++) {
      case 0:
        ui->Save(ui->quality_.window, "quality.png");
        // The click runs OnClicked and Sync before it returns; the steps that follow rely on the
        // configuration dialog having been built by then.
        gtk_button_clicked(GTK_BUTTON(ui->quality_.controls.at(kIdAdvanced)));
        return G_SOURCE_CONTINUE;
      case 1:
        gtk_button_clicked(GTK_BUTTON(ui->configuration_.controls.at(kIdParticlesHigh)));
        return G_SOURCE_CONTINUE;
      case 2:
        ui->Save(ui->configuration_.window, "configuration-0.png");
        // This reaches the model through OnSwitchPage, as a user's click on the tab does.
        gtk_notebook_set_current_page(GTK_NOTEBOOK(ui->configuration_.notebook), 1);
        return G_SOURCE_CONTINUE;
      case 3:
        gtk_button_clicked(GTK_BUTTON(ui->configuration_.controls.at(kIdBackgroundSystem)));
        return G_SOURCE_CONTINUE;
      case 4:
        ui->Save(ui->configuration_.window, "configuration-1.png");
        gtk_button_clicked(GTK_BUTTON(ui->configuration_.controls.at(kIdConfigOk)));
        // The last step removes the timer, so no tick finds the configuration dialog gone.
        return G_SOURCE_REMOVE;
      default:
        return G_SOURCE_REMOVE;
    }
  }

  // The caller's object, not owned; it must outlive the dialogs.
  ConfigDialogs& model_;
  std::string snapshotFolder_;
  // Holds one reference, released in the destructor; OnDrawPicture paints from it.
  GdkPixbuf* picture_ = nullptr;
  Dialog quality_, configuration_;
  // True while Sync sets widgets; see Current.
  bool syncing_ = false;
  int snapshotStep_ = 0;
};

}  // namespace

// Looks at the environment first to give a clearer reason than a failed start would. A variable
// that is set but empty counts as not set.
bool OpenDisplay(int* argc, char*** argv, std::string& error) {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x || !*x) && (!wayland || !*wayland)) {
    error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return false;
  }
  // Unlike gtk_init, this call returns on failure and does not end the program. It may take GTK's
  // own options out of argc and argv.
  if (!gtk_init_check(argc, argv)) {
    // At least one of the two is non-empty here, so the text is never built from null. With an
    // empty DISPLAY the Wayland name is reported.
    error = std::string("cannot open the display ") + (x && *x ? x : wayland);
    return false;
  }
  return true;
}

// Returns only when the main loop has ended; `ui` lives on this stack frame, so the callbacks that
// hold its address have it for the whole loop.
void RunDialogs(ConfigDialogs& model, const std::string& snapshotFolder) {
  DialogsUi ui(model, snapshotFolder);
  ui.Run();
}

}  // namespace config
