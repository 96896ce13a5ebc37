/*
 * Keeps interfaces, test routes and pages in three separate maps keyed by name, so the same name
 * may exist in each. Adding a name again replaces the earlier entry. A find function gives null
 * for an unknown name, otherwise a pointer into the map that stays valid while other names are
 * added.
 */
#include "tools/testserver/InterfaceTable.h"

#include <utility>

namespace testserver {

Reply Reply::ok(engine::json data) { return Reply{0, std::move(data), engine::json::object()}; }

Reply Reply::error(engine::json ids, engine::json data) {
    return Reply{std::move(ids), std::move(data), engine::json::object()};
}

void InterfaceTable::add(Interface entry) {
    // The copy becomes the key, while the stored entry keeps its own name, so the two agree.
    std::string name = entry.name;
    entries_[std::move(name)] = std::move(entry);
}

const Interface* InterfaceTable::find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> InterfaceTable::names() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : entries_) out.push_back(name);
    return out;
}

void InterfaceTable::addTestRoute(TestRoute route) {
    std::string name = route.name;
    testRoutes_[std::move(name)] = std::move(route);
}

const TestRoute* InterfaceTable::findTestRoute(const std::string& name) const {
    auto it = testRoutes_.find(name);
    return it == testRoutes_.end() ? nullptr : &it->second;
}

void InterfaceTable::addPage(Page page) {
    std::string name = page.name;
    pages_[std::move(name)] = std::move(page);
}

const Page* InterfaceTable::findPage(const std::string& name) const {
    auto it = pages_.find(name);
    return it == pages_.end() ? nullptr : &it->second;
}

}  // namespace testserver
