#include "document/gui/MenuLabels.h"

#include <algorithm>
#include <cwctype>
#include <functional>
#include <map>
#include <set>

#include "document/gui/MenuResources.h"

namespace PardeloStravon {
namespace {

// The position of the single "&" that marks a mnemonic, or npos.
std::size_t MarkOf(const std::wstring& label) {
  for (std::size_t i = 0; i + 1 < label.size(); ++i) {
    if (label[i] != L'&') continue;
    if (label[i + 1] != L'&') return i;
    ++i;
  }
  return std::wstring::npos;
}

std::wstring WithoutMark(const std::wstring& label) {
  const std::size_t mark = MarkOf(label);
  return mark == std::wstring::npos ? label : label.substr(0, mark) + label.substr(mark + 1);
}

std::wstring Marked(const std::wstring& text, std::size_t at) { return text.substr(0, at) + L"&" + text.substr(at); }

const MenuEntry* FindEntry(const std::vector<MenuEntry>& entries, int id) {
  for (const MenuEntry& e : entries) {
    if (e.kind == MenuEntry::popup) {
      if (const MenuEntry* found = FindEntry(e.items, id)) return found;
    } else if (e.kind == MenuEntry::item && e.id == id) {
      return &e;
    }
  }
  return nullptr;
}

}  // namespace

wchar_t MnemonicOf(const std::wstring& label) {
  const std::size_t mark = MarkOf(label);
  return mark == std::wstring::npos ? 0 : static_cast<wchar_t>(std::towlower(label[mark + 1]));
}

std::wstring WithMnemonic(const std::wstring& text, const std::wstring& resourceText, const std::wstring& taken) {
  if (text.empty() || MarkOf(text) != std::wstring::npos) return text;
  const std::wstring resource = resourceText.substr(0, resourceText.find(L'\t'));
  const std::size_t mark = MarkOf(resource);
  if (mark != std::wstring::npos && WithoutMark(resource) == text) return Marked(text, mark);
  if (const wchar_t letter = MnemonicOf(resource); letter && taken.find(letter) == std::wstring::npos)
    for (std::size_t i = 0; i < text.size(); ++i)
      if (static_cast<wchar_t>(std::towlower(text[i])) == letter) return Marked(text, i);
  for (std::size_t i = 0; i < text.size(); ++i)
    if (std::iswalnum(text[i]) && taken.find(static_cast<wchar_t>(std::towlower(text[i]))) == std::wstring::npos)
      return Marked(text, i);
  for (std::size_t i = 0; i < text.size(); ++i)
    if (std::iswalnum(text[i])) return Marked(text, i);
  return text;
}

namespace {

struct Candidate {
  wchar_t letter;  // lower-case
  std::size_t at;  // its place in the text
};

// The places an item's letter may stand, best first: the resource's own
// place in the resource's own text, the resource's letter where it opens a
// word, then anywhere; a word's first letter; any letter or digit. Each
// letter once, at its best place.
std::vector<Candidate> CandidatesOf(const MenuText& item) {
  const std::wstring& text = item.text;
  const auto lower = [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); };
  const auto opensWord = [&](std::size_t at) { return at == 0 || !std::iswalnum(text[at - 1]); };
  std::vector<Candidate> out;
  const auto add = [&](std::size_t at) {
    const wchar_t letter = lower(text[at]);
    for (const Candidate& c : out)
      if (c.letter == letter) return;
    out.push_back({letter, at});
  };
  const std::wstring resource = item.resourceText.substr(0, item.resourceText.find(L'\t'));
  const std::size_t mark = MarkOf(resource);
  if (mark != std::wstring::npos) {
    const wchar_t letter = lower(resource[mark + 1]);
    if (WithoutMark(resource) == text) add(mark);
    for (bool wordStartOnly : {true, false})
      for (std::size_t at = 0; at < text.size(); ++at)
        if (lower(text[at]) == letter && (!wordStartOnly || opensWord(at))) add(at);
  }
  for (bool wordStartOnly : {true, false})
    for (std::size_t at = 0; at < text.size(); ++at)
      if (std::iswalnum(text[at]) && (!wordStartOnly || opensWord(at))) add(at);
  return out;
}

}  // namespace

std::vector<std::wstring> DistinctMnemonics(const std::vector<MenuText>& items, const std::wstring& reserved) {
  std::vector<std::wstring> labels(items.size());
  std::vector<std::vector<Candidate>> candidates(items.size());
  std::wstring taken = reserved;
  std::vector<std::size_t> open;  // the items that want a letter
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::wstring& text = items[i].text;
    if (text.empty() || MarkOf(text) != std::wstring::npos) {
      labels[i] = text;
      if (const wchar_t letter = MnemonicOf(text)) taken += letter;
    } else {
      candidates[i] = CandidatesOf(items[i]);
      open.push_back(i);
    }
  }
  // Each item its best free letter, in menu order; an item that finds none
  // free takes one from an earlier item that can move to another (an
  // augmenting path), so as many items as the letters allow get one.
  std::map<wchar_t, std::size_t> owner;
  std::function<bool(std::size_t, std::set<wchar_t>&)> assign = [&](std::size_t i, std::set<wchar_t>& seen) {
    for (const Candidate& c : candidates[i]) {
      if (taken.find(c.letter) != std::wstring::npos || !seen.insert(c.letter).second) continue;
      const auto held = owner.find(c.letter);
      if (held == owner.end() || assign(held->second, seen)) {
        owner[c.letter] = i;
        return true;
      }
    }
    return false;
  };
  // First every item at its best free letter, so the later search only
  // moves what it must.
  for (std::size_t i : open)
    for (const Candidate& c : candidates[i])
      if (taken.find(c.letter) == std::wstring::npos && !owner.count(c.letter)) {
        owner[c.letter] = i;
        break;
      }
  std::vector<bool> placed(items.size(), false);
  for (const auto& [letter, i] : owner) placed[i] = true;
  for (std::size_t i : open) {
    if (placed[i]) continue;
    std::set<wchar_t> seen;
    if (assign(i, seen)) {
      std::fill(placed.begin(), placed.end(), false);
      for (const auto& [letter, item] : owner) placed[item] = true;
    }
  }
  for (const auto& [letter, i] : owner)
    for (const Candidate& c : candidates[i])
      if (c.letter == letter) labels[i] = Marked(items[i].text, c.at);
  // More items than letters: the first letter, shared.
  for (std::size_t i : open)
    if (!placed[i]) labels[i] = WithMnemonic(items[i].text, L"");
  return labels;
}

std::wstring ResourceMenuText(int id) {
  for (int menu : {IDR_MAINFRAME, IDR_OPTIONS, IDR_GRAPHIC})
    if (const MenuEntry* e = FindEntry(MenuResource(menu), id)) return e->text;
  return L"";
}

std::wstring ShortcutHintOf(const std::wstring& resourceText) {
  const std::size_t tab = resourceText.find(L'\t');
  if (tab == std::wstring::npos) return L"";
  std::wstring hint = resourceText.substr(tab + 1);
  const std::size_t first = hint.find_first_not_of(L' ');
  if (first == std::wstring::npos) return L"";
  hint.erase(0, first);
  hint.erase(hint.find_last_not_of(L' ') + 1);
  return hint;
}

}  // namespace PardeloStravon
