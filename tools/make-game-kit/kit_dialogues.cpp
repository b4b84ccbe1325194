// The story's choice sequences: one for every sequence a rule starts, offering every code the
// rules of its space react to, so that each outcome can be chosen; the menu ring is written
// apart (kit_menus.cpp).
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kit.h"

namespace kit {
namespace {

constexpr int kPerPage = 60;  // choices a node offers before "More"
constexpr int kFirstPage = 1;  // node ids of the pages: no code is that small

// The file a space's sequences go to: spaces 01-04 in MCD1.ini, 05-08 in MCD2.ini, the rest
// (09-11 and the global spaces) in MCD3.ini.
int FileOf(const std::string& space) {
    const int n = std::atoi(space.c_str());
    return n >= 1 && n <= 4 ? 1 : n >= 5 && n <= 8 ? 2 : 3;
}

struct Offer {
    int active, target, action;
    std::string text;  // as the file writes it (underscores for blanks)
    int nodeId = 0;  // a user code carried as the node id: the choice leads to a node of that id
    bool resumes = false;  // a user code carried as the target: the sequence resumes at a node of that id
};

void Line(std::string& out, const std::string& text) { out += text + "\r\n"; }
std::string N(int v) { return std::to_string(v); }

bool MenuSequence(int id) {
    return id == kGameMenuSequence || id == kTelephoneSequence || id == kBagSequence || id == kTopicSequence;
}

}  // namespace

std::vector<std::string> StorySequences(const Manifest& manifest) {
    // Each space's codes, as the choices that raise them.
    std::map<std::string, std::vector<Offer>> offers;
    for (const Entry& e : manifest.entries) {
        if (e.kind != "choice") continue;
        const int code = std::atoi(e.name.c_str());
        Offer offer;
        if (e.type == 8) offer = {1, code, 0, "Choice_" + e.name};
        else if (e.type == 16) offer = {1, code, 1, "Line_" + e.name};
        else if (e.type == 4) offer = {1, code, 100, "Leave_" + e.name};
        else if (e.type == 2 && e.count == 3) offer = {1, code, 2, "Code_" + e.name, 0, true};
        else if (e.type == 2 && e.count == 2) offer = {1, code, 0, "Code_" + e.name, code};
        else continue;
        // One row a target (the highlight marks every row of the highlighted one's target): a
        // choice that plays its line raises the choice's event too, so the line's row serves both.
        std::vector<Offer>& o = offers[e.space];
        const auto same = std::find_if(o.begin(), o.end(), [&](const Offer& x) { return x.target == code; });
        if (same == o.end()) o.push_back(offer);
        else if (offer.action == 1 && same->action == 0 && !same->nodeId) *same = offer;
    }
    std::vector<std::string> files(3);
    std::set<int> written;
    for (const Entry& e : manifest.entries) {
        if (e.kind != "sequence") continue;
        const int id = std::atoi(e.name.c_str());
        if (MenuSequence(id) || !written.insert(id).second) continue;
        std::string& out = files[size_t(FileOf(e.space) - 1)];
        const std::vector<Offer>& o = offers[e.space];
        Line(out, "OB " + N(id));
        Line(out, "start 0 " + N(kFirstPage) + " 0");
        const int pages = std::max<int>(1, int((o.size() + kPerPage - 1) / kPerPage));
        std::vector<int> userNodes, resumeNodes;
        for (int page = 0; page < pages; ++page) {
            Line(out, "t " + N(kTalkMode) + " " + N(kFirstPage + page) + " 0");
            for (size_t i = size_t(page) * kPerPage; i < o.size() && i < size_t(page + 1) * kPerPage; ++i) {
                Line(out, "cm 1 " + N(o[i].target) + " " + N(o[i].action) + " " + o[i].text);
                if (o[i].nodeId) userNodes.push_back(o[i].nodeId);
                if (o[i].resumes) resumeNodes.push_back(o[i].target);
            }
            if (page + 1 < pages) Line(out, "cm 1 " + N(kFirstPage + page + 1) + " 0 More");
            // Target 0: no code is 0, and the highlight of a code's row stays its own.
            Line(out, "cm 1 0 100 End");
        }
        // The nodes whose id is a user code: taking their choice raises it.
        for (const int node : userNodes) {
            Line(out, "t " + N(kTalkMode) + " " + N(node) + " 0");
            Line(out, "cm 1 " + N(node) + " 2 Go_on");
        }
        // A user code row ends the sequence where its target's node is: a rule that starts the
        // sequence again on it (the harbour's final talk) resumes there, and that node (shown
        // in no mode, its one choice taken at once) leads back to the first page.
        for (const int node : resumeNodes) {
            Line(out, "t 0 " + N(node) + " 0");
            Line(out, "cm 1 " + N(kFirstPage) + " 0 Back");
        }
    }
    return files;
}

}  // namespace kit
