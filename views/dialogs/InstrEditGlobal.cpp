/*
 * Builds and runs the global network options dialog: three periodic broadcast slots, each with an
 * enable box, an interval and an address, plus a network blackout alarm with its timeout.
 * EditGlobalOptions loads the network's options record into the dialog's fields with SetFrom, runs
 * it modally, and only on OK copies the fields back with CopyTo and stores the record.
 * DoDataExchange binds each field to its control both ways and, when saving, holds intervals,
 * addresses and the timeout to their ranges, naming a refused field by its slot number. Control
 * texts come from the dictionary when the dialog initialises.
 */
#include "views/dialogs/InstrEditGlobal.h"

#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/gui/DataExchange.h"
#include "foundation/core/Duration.h"
#include "foundation/gui/DialogControls.h"
#include "foundation/gui/FieldExchange.h"
#include "network/nodes/InstrNetOpt.h"
#include "platform/gui/ResourceIds.h"
#include "platform/gui/WindowStyles.h"
#include "views/dialogs/PickRules.h"
#include "views/dialogs/ResourceItems.h"

namespace PardeloStravon {
namespace {

using Platform::IDCANCEL;
using Platform::IDOK;

// Per broadcast: the check box, the interval and the address edits, and
// their two labels.
constexpr int EnableId[BroadcastSlots] = {1201, 1204, 1207};
constexpr int IntervalId[BroadcastSlots] = {1202, 1205, 1208};
constexpr int AddressId[BroadcastSlots] = {1203, 1206, 1209};
constexpr int IntervalLabelId[BroadcastSlots] = {32835, 32837, 32839};
constexpr int AddressLabelId[BroadcastSlots] = {32836, 32838, 32840};
constexpr int AlarmId = 1210;
constexpr int TimeOutId = 1211;
constexpr int TimeOutLabelId = 32841;
// The blackout timeout takes 0 up to this, while a broadcast interval starts at 1.
constexpr int TimeOutMax = 12345678;
// A broadcast asked every second at most, and at least once in the longest
// period an instrument's work takes; instruments answer at the addresses of
// the line.
constexpr int IntervalMin = 1;
constexpr int IntervalMax = static_cast<int>(MaxDuration);
constexpr int AddressMin = FirstPickAddress;
constexpr int AddressMax = LastPickAddress;

// The field's label as its prompt names it: the slot's number, the unit.
std::wstring SlotField(const std::wstring& token, int slot, const wchar_t* unit) {
  // The slot index is zero-based, so slot 0 with unit " (s)" gives the field name followed by " 1
  // (s)", and an empty unit leaves just the number.
  return FieldName(DictText(token)) + L" " + std::to_wstring(slot + 1) + unit;
}

}  // namespace

std::vector<InterfItem> GlobalOptionsItems() {
  // Top y of each slot's block; a block reaches y+25+12, so slot 1 ends at 44 before slot 2 at 46,
  // and slot 3 ends at 123 before the alarm box at 126.
  const int top[BroadcastSlots] = {7, 46, 86};
  const wchar_t* enable[BroadcastSlots] = {L"Enable pressure broadc nr. 1 ", L"Enable pressure broadc nr. 2",
                                           L"Enable pressure broadc nr. 3"};
  std::vector<InterfItem> items = {
      ResourceFrame(L"Global options", 222, 160),
      DefaultButton(IDOK, L"OK", 158, 7, 50, 16),
      PushButton(IDCANCEL, L"Cancel", 158, 26, 50, 16),
  };
  // The English texts set here are replaced from the dictionary in OnInitDialog.
  for (int i = 0; i < BroadcastSlots; ++i) {
    const int y = top[i];
    items.push_back(LeftTextCheckBox(EnableId[i], enable[i], 9, y, 133, 8));
    items.push_back(GroupLabel(IntervalLabelId[i], L"Broadcast interval s", 10, y + 13, 90, 8));
    items.push_back(BorderEdit(IntervalId[i], 110, y + 12, 32, 12, Platform::ES_RIGHT));
    items.push_back(GroupLabel(AddressLabelId[i], L"Broadcast address", 10, y + 26, 90, 8));
    items.push_back(BorderEdit(AddressId[i], 110, y + 25, 32, 12, Platform::ES_RIGHT));
  }
  items.push_back(LeftTextCheckBox(AlarmId, L"Enable network blackout alarm", 9, 126, 133, 8));
  items.push_back(GroupLabel(TimeOutLabelId, L"Blackout timeout s", 10, 141, 90, 8));
  items.push_back(BorderEdit(TimeOutId, 110, 140, 32, 12, Platform::ES_RIGHT));
  return items;
}

InstrEditGlobal::InstrEditGlobal(wxWindow* parent) : ItemDialog(parent, GlobalOptionsItems()) {
  // Texts are set on init, after the controls built from the items exist.
  Bind(wxEVT_INIT_DIALOG, &InstrEditGlobal::OnInitDialog, this);
}

void InstrEditGlobal::SetFrom(const NetOptRecord& r) {
  for (int i = 0; i < BroadcastSlots; ++i) {
    en_[i] = r.periodicBroadcastEn_[i];
    int_[i] = r.periodicBroadcastInt_[i];
    addr_[i] = r.periodicBroadcastAddr_[i];
  }
  alarmOn_ = r.onNetAlarm_;
  // The record holds the timeout as a long; the dialog edits it as an int, and CopyTo widens it
  // back.
  alarmTimeOut_ = static_cast<int>(static_cast<long>(r.intNetAlarm_));
}

void InstrEditGlobal::CopyTo(NetOptRecord& r) const {
  for (int i = 0; i < BroadcastSlots; ++i) {
    r.periodicBroadcastEn_[i] = en_[i];
    r.periodicBroadcastInt_[i] = int_[i];
    r.periodicBroadcastAddr_[i] = addr_[i];
  }
  r.onNetAlarm_ = alarmOn_;
  r.intNetAlarm_ = static_cast<long>(alarmTimeOut_);
}

void InstrEditGlobal::DoDataExchange(DataExchange& dx) {
  for (int i = 0; i < BroadcastSlots; ++i) {
    // The range and field name passed with each value are what a refusal on saving names.
    DDX_Bool(&dx, EnableId[i], en_[i]);
    DDX_IntIn(&dx, IntervalId[i], int_[i],
              {IntervalMin, IntervalMax, SlotField(CTW_ID_GLOPT_BROADC_INT, i, L" (s)")});
    DDX_IntIn(&dx, AddressId[i], addr_[i], {AddressMin, AddressMax, SlotField(CTW_ID_GLOPT_BROADC_ADD, i, L"")});
  }
  DDX_Bool(&dx, AlarmId, alarmOn_);
  DDX_IntIn(&dx, TimeOutId, alarmTimeOut_, {0, TimeOutMax, FieldName(DictText(CTW_ID_GLOPT_BLACK_TO)) + L" (s)"});
}

void InstrEditGlobal::OnInitDialog(wxInitDialogEvent&) {
  // Fills the controls from the fields, so SetFrom must have run before the dialog is shown.
  TransferDataToWindow();
  SetTitle(DictText(CTW_ID_GLOBAL_OPTIONS));
  EditSetText(this, IDOK, DictText(CTW_OK));
  EditSetText(this, IDCANCEL, DictText(CTW_Cancel));
  const std::wstring* enable[BroadcastSlots] = {&CTW_ID_GLOB_OPT_BROAD_ACTIVE, &CTW_ID_GLOB_OPT_BROAD_ACTIVE2,
                                                &CTW_ID_GLOB_OPT_BROAD_ACTIVE3};
  for (int i = 0; i < BroadcastSlots; ++i) {
    EditSetText(this, EnableId[i], DictText(*enable[i]));
    EditSetText(this, IntervalLabelId[i], DictText(CTW_ID_GLOPT_BROADC_INT));
    EditSetText(this, AddressLabelId[i], DictText(CTW_ID_GLOPT_BROADC_ADD));
  }
  EditSetText(this, AlarmId, DictText(CTW_ID_GLOB_OPT_NET_ALARM_EN));
  EditSetText(this, TimeOutLabelId, DictText(CTW_ID_GLOPT_BLACK_TO));
}

bool EditGlobalOptions(InstrNetOpt& netOpt) {
  NetOptRecord r = netOpt.Options();
  InstrEditGlobal dialog(nullptr);
  dialog.SetFrom(r);
  // On Cancel the record copy is dropped and the network options stay as they were.
  if (dialog.DoModal() != IDOK) return false;
  dialog.CopyTo(r);
  netOpt.SetOptions(r);
  return true;
}

}  // namespace PardeloStravon
