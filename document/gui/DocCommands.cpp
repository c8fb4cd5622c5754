/*
 * Registers the document's menu commands and their menu-state updates on the document's command
 * target. Most handlers redraw the menu, check user access, and ask a question through Dialogs().
 * They then change the document, mark it modified and emit a document signal, so that open views
 * redraw what changed. Graph format options live in the graph interface's gO_ and are always
 * changed on a copy that is then assigned back whole. AddDocCommands ends by calling
 * AddDocUpdateEntries, which walks MenuItemTokens to give each item its translated text and, for
 * the switches, their check marks.
 */
#include "document/gui/DocCommands.h"

#include <cstring>
#include <functional>

#include "document/Access.h"
#include "document/NetworkEdits.h"
#include "document/QziDocIGph.h"
#include "document/QziDocIMFC.h"
#include "document/QziDocIStd.h"
#include "document/ViewServices.h"
#include "document/gui/CommandDialogs.h"
#include "document/gui/DocTemplates.h"
#include "document/gui/Launchers.h"
#include "document/gui/MainFrameBase.h"
#include "document/gui/MenuUi.h"
#include "document/gui/QziDoc.h"
#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/InstrTable.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/Defaults.h"
#include "foundation/core/LogChannel.h"
#include "foundation/core/TimeStamp.h"
#include "network/nodes/InstrNet.h"
#include "network/nodes/InstrNetOpt.h"
#include "network/nodes/Node.h"
#include "network/schedule/AlarmScriptCommands.h"
#include "platform/gui/ProgramIds.h"
#include "platform/gui/ResourceIds.h"

namespace PardeloStravon {
namespace {

using namespace Platform;

// The graph options are changed as a whole: a copy, one field, stored back.
template <class Change>
void ChangeGraphOptions(QziDoc& doc, Change change) {
  // The change runs on a local copy, and the whole struct is stored back in one assignment, so gO_
  // is never written field by field in place.
  std::shared_ptr<QziDocIGph> gph = doc.GetF()->GetIGph();
  GraphOptions copy = gph->gO_;
  change(copy);
  gph->gO_ = copy;
}

// Handles the four font commands. The three option, status and program fonts are edited in place
// through pointers; the graph font goes through a copy of the graph options.
void FontCommand(QziDoc& doc, int id) {
  RedrawMenu();
  QziDocIStd& std = doc.Std();
  std::shared_ptr<QziDocIMFC> mfc = doc.GetF()->GetIMFC();
  std::shared_ptr<QziDocIGph> gph = doc.GetF()->GetIGph();
  if (!CheckUserAccess(std)) return;
  struct Target {
    LOGFONTW* font;
    unsigned long* colour;
    DocSignal signal;
  };
  // The default target points into this copy, not into gO_, so for the graph font the writes
  // through t reach only the copy; the graph block below stores the result.
  GraphOptions graph = gph->gO_;
  Target t{};
  switch (id) {
    case ID_EDIT_FONT_OPTION: t = {&mfc->oLF_.get(), &mfc->oRGB_.get(), dsFontOptions}; break;
    case ID_EDIT_FONTFORSTATUS: t = {&mfc->sLF_.get(), &mfc->sRGB_.get(), dsFontStatus}; break;
    case ID_EDIT_FONTFORPROGRAM: t = {&mfc->pLF_.get(), &mfc->pRGB_.get(), dsFontProgram}; break;
    default: t = {&graph.gLF_.get(), &graph.gRGB_.get(), dsGraphFormat}; break;
  }
  // The dialog works on copies, so Cancel leaves the stored font and colour untouched.
  LOGFONTW font = *t.font;
  unsigned long colour = *t.colour;
  if (!Dialogs().ChooseFont(&font, &colour)) return;
  // OK without a change leaves the document as it was: a document merely
  // looked at is not modified.
  if (std::memcmp(&font, t.font, sizeof font) == 0 && colour == *t.colour) return;
  *t.font = font;
  *t.colour = colour;
  // A fresh copy is taken after the dialog and only the font and colour are replaced. Other graph
  // fields changed while the dialog was open are then not overwritten by the older copy.
  if (id == ID_EDIT_FONTFORGRAPH) {
    GraphOptions fresh = gph->gO_;
    fresh.gLF_ = font;
    fresh.gRGB_ = colour;
    gph->gO_ = fresh;
  }
  // The signal picked in the switch tells the views which text to redraw, for example dsFontStatus
  // for the status font.
  std.SetModified(true);
  std.EmitDocSignal(0, t.signal);
}

// Shared by the float graph options: get reads the current value from a copy, the dialog bounds
// the input by range and offers def as the default, and set writes the answer into the copy before
// it is stored whole.
template <class T, class Get, class Set>
void FloatCommand(QziDoc& doc, float def, const std::wstring& token, const FieldRange<float>& range, Get get,
                  Set set) {
  RedrawMenu();
  std::shared_ptr<QziDocIGph> gph = doc.GetF()->GetIGph();
  GraphOptions copy = gph->gO_;
  if (!CheckUserAccess(doc.Std())) return;
  T value{};
  if (!Dialogs().InputFloat(get(copy), def, &value, DictText(token), range)) return;
  set(copy, value);
  gph->gO_ = copy;
  doc.Std().SetModified(true);
  doc.Std().EmitDocSignal(0, dsGraphFormat);
}

// which selects the template getter. Nothing opens when TheTemplates() returns null.
void OpenView(QziDoc& doc, MyCMultiDocTemplate*& (TheAppIMFC::*which)()) {
  if (TheAppIMFC* templates = TheTemplates()) OpenViewFromTemplate((templates->*which)(), &doc);
}


}  // namespace

// Every handler captures the document by raw pointer, so none may run after the document is gone.
void AddDocCommands(QziDoc& doc) {
  CommandTarget& t = doc.Target();
  QziDoc* d = &doc;

  // Mode 2 offers only present instruments, and 0 means Cancel. After an OK, the advanced options
  // are copied across the whole network before the signal names the edited address.
  t.OnCommand(ID_EDIT_EDIT, [d] {
    QziDocIStd& std = d->Std();
    const bool sup = HasSupervisorAccess(std);
    const bool dhms = std.GetTmDhms();
    if (!CheckUserAccess(std)) return;
    const int address = Dialogs().PickInstrument(std, 2);
    if (address == 0) return;
    if (!Dialogs().EditNode(std.NetOpt().Network(), address, sup, dhms)) return;
    std.SetModified(true);
    RedrawMenu();
    CopyAdvancedOptionsAll(std.NetOpt().Network());
    std.EmitDocSignal(address, dsEditInstr);
  });

  // Mode 1 offers free addresses. The IsPresent test still refuses an address that is taken, so
  // InsertNew never meets a duplicate.
  t.OnCommand(ID_EDIT_ADD, [d] {
    RedrawMenu();
    QziDocIStd& std = d->Std();
    if (!CheckUserAccess(std)) return;
    const int address = Dialogs().PickInstrument(std, 1);
    if (address == 0 || std.NetOpt().Network().IsPresent(address)) return;
    const std::wstring code = Dialogs().PickInstrType(InstrCodes());
    if (code.empty()) return;
    {
      // The network is paused only for the insertion; the guard ends with this block, before the
      // options dialog, so the network runs while the user edits.
      NetPauseGuard pause = std.PauseNet();
      std.NetOpt().Network().InsertNew(address, Node(code));
      std.SetModified(true);
    }
    // The new instrument stays, with default options, when this is cancelled.
    Dialogs().EditNode(std.NetOpt().Network(), address, HasSupervisorAccess(std), std.GetTmDhms());
    std.EmitDocSignal(address, dsAddInstr);
  });

  // The removal itself, with whatever it asks or signals, is left to RemoveInstrument.
  t.OnCommand(ID_EDIT_REMOVE, [d] {
    RedrawMenu();
    QziDocIStd& std = d->Std();
    if (!CheckUserAccess(std)) return;
    const int address = Dialogs().PickInstrument(std, 2);
    if (address == 0) return;
    RemoveInstrument(std, address);
  });

  // The address comes from the list of present instruments, which is what GetPresent is given.
  t.OnCommand(ID_EDIT_PROGRAM, [d] {
    RedrawMenu();
    QziDocIStd& std = d->Std();
    if (!CheckUserAccess(std)) return;
    const int address = Dialogs().PickInstrument(std, 2);
    if (address == 0) return;
    std.NetOpt().Network().GetPresent(address).OpenProgramForm(std, address);
  });

  // Only an OK marks the document modified; no signal is emitted here.
  t.OnCommand(ID_EDIT_GLOBAL, [d] {
    RedrawMenu();
    QziDocIStd& std = d->Std();
    if (!CheckUserAccess(std)) return;
    if (Dialogs().EditGlobalOptions(std.NetOpt())) std.SetModified(true);
  });

  // The log line reads the flag after the flip, so it records the new state.
  t.OnCommand(ID_EDIT_RX, [d] {
    RedrawMenu();
    QziDocIStd& std = d->Std();
    if (!CheckUserAccess(std)) return;
    std.NetOpt().SetRxEnabled(!std.NetOpt().RxEnabled());
    std.SetModified(true);
    std.EmitDocSignal(0, dsRxEnable);
    ActivityLog << (TimeStamp() + L" " +
                    (std.NetOpt().RxEnabled() ? L"Rx enable set to on" : L"Rx enable set to off") + L"\n");
  });

  // The serial view opens only when the flag goes from off to on. Turning it off opens nothing and
  // closes nothing here.
  t.OnCommand(ID_EDIT_TROUBLESHOOT_S_COMM, [d] {
    RedrawMenu();
    QziDocIStd& std = d->Std();
    if (!CheckUserAccess(std)) return;
    const bool was = std.NetOpt().TroubleshootSerial();
    std.NetOpt().SetTroubleshootSerial(!was);
    if (was) return;
    OpenView(*d, &TheAppIMFC::TplSer);
  });

  // SelectLanguage is true only for a different language, so SetLanguage never runs for the
  // present one.
  t.OnCommand(ID_EDIT_LANGUAGE, [d] {
    QziDocIStd& std = d->Std();
    if (!CheckUserAccess(std)) return;
    int n = static_cast<int>(std.GetLanguage());
    if (!Dialogs().SelectLanguage(&n)) return;
    std.SetLanguage(static_cast<std::size_t>(n));
  });

  // Member pointers let a single handler serve both the user and the supervisor login.
  struct Login {
    int id;
    bool (QziDocIStd::*logged)() const;
    void (QziDocIStd::*set)(bool);
    bool (QziDocIStd::*check)();
    DocSignal signal;
  };
  for (const Login& l : {Login{ID_EDIT_LOGIN, &QziDocIStd::IsUserLogged, &QziDocIStd::SetUserLogged,
                               &QziDocIStd::CheckPass, dsLogin},
                         Login{ID_EDIT_LOGIN_SUP, &QziDocIStd::IsSupLogged, &QziDocIStd::SetSupLogged,
                               &QziDocIStd::CheckPassSup, dsLoginSup}}) {
    // The short-circuit means the password check runs only when logged out. Logged in gives false
    // and logs out; a failed check also gives false, so the state stays out. The signal goes out
    // in every case.
    t.OnCommand(l.id, [d, l] {
      RedrawMenu();
      QziDocIStd& std = d->Std();
      // Logged in: out without a question.
      const bool now = !(std.*l.logged)() && (std.*l.check)();
      (std.*l.set)(now);
      std.EmitDocSignal(0, l.signal);
    });
  }

  // ChangePassword returns the stored password when nothing is confirmed, so SetPass always runs
  // and may store an unchanged value. There is no access check, and the document is not marked
  // modified.
  t.OnCommand(ID_EDIT_CHANGE_PASS, [d] {
    RedrawMenu();
    QziDocIStd& std = d->Std();
    std.SetPass(Dialogs().ChangePassword(std.GetPass(), DictText(CTW_ID_CHANGE_PASS_TITLE)));
  });
  t.OnCommand(ID_EDIT_CHANGE_PASS_SUP, [d] {
    RedrawMenu();
    QziDocIStd& std = d->Std();
    std.SetPassSup(Dialogs().ChangePassword(std.GetPassSup(), DictText(CTW_ID_CHANGE_PASS_SUP_TITLE)));
  });

  for (int id : {ID_EDIT_FONT_OPTION, ID_EDIT_FONTFORSTATUS, ID_EDIT_FONTFORPROGRAM, ID_EDIT_FONTFORGRAPH})
    t.OnCommand(id, [d, id] { FontCommand(*d, id); });

  // The dialog offers CI_Prg_Rows as the default and keeps the answer within PrgRowsRange, 1 to
  // 999.
  t.OnCommand(ID_EDIT_ROWSPERCOLUMN, [d] {
    RedrawMenu();
    QziDocIStd& std = d->Std();
    const int rows = std.GetPrgRows();
    if (!CheckUserAccess(std)) return;
    int value = 0;
    if (!Dialogs().InputInt(rows, CI_Prg_Rows, &value, DictText(CTW_ID_EDIT_ROWSPERCOLUMN), PrgRowsRange)) return;
    std.SetModified(true);
    std.SetPrgRows(value);
    std.EmitDocSignal(0, dsProgramLayout);
  });
  // Line width is bounded by LineWidthRange, 0.1 to 5 mm, with CCPGL_line_width as the default.
  t.OnCommand(ID_Graph_Line_Thickness, [d] {
    FloatCommand<float>(
        *d, CCPGL_line_width, CTW_Gr_Line_Thickness, LineWidthRange,
        [](const GraphOptions& g) { return g.gphLTh_.get(); }, [](GraphOptions& g, float v) { g.gphLTh_ = v; });
  });
  // Date angle is bounded by DateAngleRange, -90 to 90.
  t.OnCommand(ID_EDIT_GRAPHICDATEANGLE, [d] {
    FloatCommand<float>(
        *d, CCPGL_time_angle, CTW_Gr_Date_Angle, DateAngleRange, [](const GraphOptions& g) { return g.gphDAg_.get(); },
        [](GraphOptions& g, float v) { g.gphDAg_ = v; });
  });
  // The token and the rule are held by pointer to namespace-scope objects, so copying a TextValue
  // into a handler copies only the pointers.
  struct TextValue {
    int id;
    const std::wstring* token;
    bool date;
    const InputTextRule* rule;
  };
  for (const TextValue& v : {TextValue{ID_EDIT_DATEFORMAT, &CTW_Date_Format, true, &DateFormatRule},
                             TextValue{ID_GRAPHIC_NUMBER_FORMAT, &CTW_Gph_Nr_Fmt, false, &NumberFormatRule}}) {
    // v is captured by value because the initializer list's elements end with the loop.
    t.OnCommand(v.id, [d, v] {
      RedrawMenu();
      std::shared_ptr<QziDocIGph> gph = d->GetF()->GetIGph();
      GraphOptions copy = gph->gO_;
      if (!CheckUserAccess(d->Std())) return;
      // The date format is stored in a CString-typed field: Text() gives the wide string for the
      // dialog, and CString(value) converts the answer back.
      const std::wstring current = v.date ? copy.dteFmt_.get().Text() : copy.gphNFm_.get();
      const std::wstring def = v.date ? CCS_DATE_FORMAT.Text() : CCPGLGphNrFmt;
      std::wstring value;
      if (!Dialogs().InputText(current, def, &value, DictText(*v.token), *v.rule)) return;
      if (v.date) copy.dteFmt_ = CString(value);
      else copy.gphNFm_ = value;
      gph->gO_ = copy;
      d->Std().SetModified(true);
      d->Std().EmitDocSignal(0, dsGraphFormat);
    });
  }
  struct Toggle {
    int id;
    std::function<void(GraphOptions&)> flip;
  };
  for (const Toggle& toggle :
       {Toggle{ID_EDIT_DATE_RIGHT_ALIGN, [](GraphOptions& g) { g.gphDRA_ = !g.gphDRA_.get(); }},
        Toggle{ID_EDIT_GRAPHIC_SPACING, [](GraphOptions& g) { g.gphRSp_ = !g.gphRSp_.get(); }}}) {
    // flip is copied into the handler for the same reason: the Toggle objects do not outlive the
    // loop.
    t.OnCommand(toggle.id, [d, flip = toggle.flip] {
      RedrawMenu();
      if (!CheckUserAccess(d->Std())) return;
      ChangeGraphOptions(*d, flip);
      d->Std().SetModified(true);
      d->Std().EmitDocSignal(0, dsGraphFormat);
    });
  }
  // Both signals go out because program layout and time display both show intervals in this
  // format.
  t.OnCommand(ID_EDIT_TIME_INTERVALS_AS_DHMS, [d] {
    RedrawMenu();
    QziDocIStd& std = d->Std();
    if (!CheckUserAccess(std)) return;
    std.SetTmDhms(!std.GetTmDhms());
    std.SetModified(true);
    std.EmitDocSignal(0, dsProgramLayout);
    std.EmitDocSignal(0, dsTimeFormat);
  });

  // SayInABox lets a failure reported later by the alarm editor still appear in an error box on
  // the GUI thread.
  t.OnCommand(ID_EDIT_MODIFY_THE_ALARM_PROGR, [d] {
    RedrawMenu();
    if (!CheckUserAccess(d->Std())) return;
    EditTheAlarm(d->Std(), SayInABox());
  });
  // Testing the alarm needs no access check.
  t.OnCommand(ID_EDIT_TEST_THE_ALARM_PROGR, [d] {
    RedrawMenu();
    TestAlarm(d->Std());
  });

  t.OnCommand(ID_VIEW_OPTIONS, [d] {
    RedrawMenu();
    OpenView(*d, &TheAppIMFC::TplOpt);
  });
  t.OnCommand(ID_VIEW_STATUS, [d] {
    RedrawMenu();
    OpenView(*d, &TheAppIMFC::TplSts);
  });
  // The graph window opens only for a present instrument and a confirmed time span. from and to
  // start at 0, and the dialog fills them.
  t.OnCommand(ID_VIEW_GRAPHIC, [d] {
    RedrawMenu();
    QziDocIStd& std = d->Std();
    const int address = Dialogs().PickInstrument(std, 2);
    if (address == 0) return;
    std::time_t from = 0, to = 0;
    bool follow = false;
    const InstrNet& net = std.NetOpt().Network();
    // IsPresent is tested first, so GetPresent is asked only about a present instrument. The
    // dialog is told whether that instrument's vr_ option is on.
    const bool liveGraphOn = net.IsPresent(address) && static_cast<bool>(net.GetPresent(address).Opt().vr_);
    if (!Dialogs().PickFromTo(&from, &to, &follow, liveGraphOn)) return;
    Views().NewGraphic(d, address, from, to, follow, false);
  });

  t.OnCommand(ID_INSTRUMENT_USER_MANUALS, [] {
    RedrawMenu();
    InstrumentUserManual();
  });
  t.OnCommand(ID_PROGRAM_HELP, [] {
    RedrawMenu();
    GlaciraMonitorHelp();
  });

  t.OnCommand(ID_FILE_SAVE_AS, [d] { d->FileSaveAs(); });
  t.OnCommand(ID_FILE_SAVE, [d] { d->FileSave(); });
  t.OnCommand(ID_FILE_CLOSE, [d] { d->FileClose(); });
  t.OnCommand(ID_RUN_GUI_TASKS, [d] { d->Std().RunGuiTasks(); });

  // The update entries are registered last, on the same target.
  AddDocUpdateEntries(doc);
}

// Built once, on the first call. It pairs command ids with dictionary tokens and includes frame
// and application items, so their text is translated whenever a document is first in the route.
const std::vector<MenuItemToken>& MenuItemTokens() {
  static const std::vector<MenuItemToken> entries = {
      {ID_FILE_NEW, &CTW_ID_FILE_NEW},
      {ID_FILE_OPEN, &CTW_ID_FILE_OPEN},
      {ID_FILE_CLOSE, &CTW_ID_FILE_CLOSE},
      {ID_FILE_SAVE, &CTW_ID_FILE_SAVE},
      {ID_FILE_SAVE_AS, &CTW_ID_FILE_SAVE_AS},
      {ID_FILE_PRINT, &CTW_ID_FILE_PRINT},
      {ID_FILE_PRINT_PREVIEW, &CTW_ID_FILE_PRINT_PREVIEW},
      {ID_FILE_PRINT_SETUP, &CTW_ID_FILE_PRINT_SETUP},
      {ID_EDIT_UNDO, &CTW_ID_EDIT_UNDO},
      {ID_EDIT_CUT, &CTW_ID_EDIT_CUT},
      {ID_EDIT_COPY, &CTW_ID_EDIT_COPY},
      {ID_EDIT_PASTE, &CTW_ID_EDIT_PASTE},
      {ID_EDIT_LANGUAGE, &CTW_ID_EDIT_LANGUAGE},
      {ID_EDIT_LOGIN, &CTW_ID_EDIT_LOGIN},
      {ID_EDIT_LOGIN_SUP, &CTW_ID_EDIT_LOGIN_SUP},
      {ID_EDIT_CHANGE_PASS, &CTW_ID_EDIT_CHANGE_PASS},
      {ID_EDIT_CHANGE_PASS_SUP, &CTW_ID_EDIT_CHANGE_PASS_SUP},
      {ID_EDIT_RX, &CTW_ID_EDIT_RX},
      {ID_EDIT_TROUBLESHOOT_S_COMM, &CTW_ID_EDIT_TROUBLESHOOT_S_COMM},
      {ID_EDIT_GLOBAL, &CTW_ID_EDIT_GLOBAL},
      {ID_EDIT_FONT_OPTION, &CTW_ID_EDIT_FONT_OPTION},
      {ID_EDIT_FONTFORSTATUS, &CTW_ID_EDIT_FONTFORSTATUS},
      {ID_EDIT_FONTFORPROGRAM, &CTW_ID_EDIT_FONTFORPROGRAM},
      {ID_EDIT_ROWSPERCOLUMN, &CTW_ID_EDIT_ROWSPERCOLUMN},
      {ID_EDIT_FONTFORGRAPH, &CTW_ID_EDIT_FONTFORGRAPH},
      {ID_GRAPHIC_NUMBER_FORMAT, &CTW_ID_GRAPHIC_NUMBER_FORMAT},
      {ID_EDIT_DATEFORMAT, &CTW_ID_EDIT_DATEFORMAT},
      {ID_EDIT_GRAPHICDATEANGLE, &CTW_ID_EDIT_GRAPHICDATEANGLE},
      {ID_EDIT_DATE_RIGHT_ALIGN, &CTW_ID_EDIT_DATE_RIGHT_ALIGN},
      {ID_EDIT_GRAPHIC_SPACING, &CTW_ID_EDIT_GRAPHIC_SPACING},
      {ID_Graph_Line_Thickness, &CTW_ID_Graph_Line_Thickness},
      {ID_EDIT_TIME_INTERVALS_AS_DHMS, &CTW_ID_EDIT_TIME_INTERVALS_AS_DHMS},
      {ID_EDIT_MODIFY_THE_ALARM_PROGR, &CTW_ID_EDIT_MODIFY_THE_ALARM_PROGR},
      {ID_EDIT_TEST_THE_ALARM_PROGR, &CTW_ID_EDIT_TEST_THE_ALARM_PROGR},
      {ID_EDIT_EDIT, &CTW_ID_EDIT_EDIT},
      {ID_EDIT_ADD, &CTW_ID_EDIT_ADD},
      {ID_EDIT_REMOVE, &CTW_ID_EDIT_REMOVE},
      {ID_EDIT_PROGRAM, &CTW_ID_EDIT_PROGRAM},
      {ID_VIEW_TOOLBAR, &CTW_ID_VIEW_TOOLBAR},
      {ID_VIEW_STATUS_BAR, &CTW_ID_VIEW_STATUS_BAR},
      {ID_VIEW_OPTIONS, &CTW_ID_VIEW_OPTIONS},
      {ID_VIEW_STATUS, &CTW_ID_VIEW_STATUS},
      {ID_VIEW_GRAPHIC, &CTW_ID_VIEW_GRAPHIC},
      {ID_VIEW_RX_STATUS, &CTW_ID_VIEW_RX_STATUS},
      {ID_VIEW_CLOSE_STATUS, &CTW_ID_VIEW_CLOSE_STATUS},
      {ID_WINDOW_NEW, &CTW_ID_WINDOW_NEW},
      {ID_WINDOW_CASCADE, &CTW_ID_WINDOW_CASCADE},
      {ID_WINDOW_TILE_HORZ, &CTW_ID_WINDOW_TILE_HORZ},
      {ID_WINDOW_ARRANGE, &CTW_ID_WINDOW_ARRANGE},
      {ID_INSTRUMENT_USER_MANUALS, &CTW_ID_INSTRUMENT_USER_MANUALS},
      {ID_PROGRAM_HELP, &CTW_ID_PROGRAM_HELP},
      {ID_APP_ABOUT, &CTW_ID_APP_ABOUT},
  };
  return entries;
}

void AddDocUpdateEntries(QziDoc& doc) {
  CommandTarget& t = doc.Target();
  QziDoc* d = &doc;
  for (const MenuItemToken& e : MenuItemTokens()) {
    const std::wstring* token = e.token;
    // The text is looked up on every update, so menu labels follow a language change without
    // rebuilding anything.
    t.OnUpdate(e.id, [d, id = e.id, token](CmdUI& ui) {
      ui.SetText(DictText(*token));
      QziDocIStd& std = d->Std();
      const GraphOptions& g = d->GetF()->GetIGph()->gO_;
      switch (id) {
        case ID_EDIT_LOGIN: ui.SetCheck(std.IsUserLogged()); break;
        case ID_EDIT_LOGIN_SUP: ui.SetCheck(std.IsSupLogged()); break;
        case ID_EDIT_RX: ui.SetCheck(std.NetOpt().RxEnabled()); break;
        case ID_EDIT_TROUBLESHOOT_S_COMM: ui.SetCheck(std.NetOpt().TroubleshootSerial()); break;
        case ID_EDIT_DATE_RIGHT_ALIGN: ui.SetCheck(g.gphDRA_.get()); break;
        case ID_EDIT_GRAPHIC_SPACING: ui.SetCheck(g.gphRSp_.get()); break;
        case ID_EDIT_TIME_INTERVALS_AS_DHMS: ui.SetCheck(std.GetTmDhms()); break;
        case ID_VIEW_TOOLBAR:
        case ID_VIEW_STATUS_BAR:
          // The marks follow what shows, as the main frame says.
          if (MainFrameBase* main = TheMainFrame()) {
            // This document target answers before the main frame's, so it runs the frame's own
            // update into a separate CmdUI and copies the check only when the frame set one.
            CmdUI shown(id);
            if (main->Target().RunUpdate(shown) && shown.Checked()) ui.SetCheck(*shown.Checked());
          }
          break;
        default: break;
      }
    });
  }
}

}  // namespace PardeloStravon
