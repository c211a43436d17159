#pragma once
// The park report as its readers see it: the definition, the processors by
// field id, the callbacks after a field and after a whole pass, the report
// tutorial's flag, and a pass on request (developers' tools).
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Bustlefield::ParkReport {

class ParkReportFieldProcessor;
class ParkReportInfo;

class IParkReportManager {
public:
    using ProcessorMap = std::map<std::string, std::shared_ptr<ParkReportFieldProcessor>>;
    virtual ~IParkReportManager() = default;

    virtual const std::function<void()>& ParkReportUpdated() const = 0;
    virtual void SetParkReportUpdated(std::function<void()> callback) = 0;
    virtual const std::function<void(ParkReportFieldProcessor&)>& ParkReportFieldUpdated() const = 0;
    virtual void SetParkReportFieldUpdated(std::function<void(ParkReportFieldProcessor&)> callback) = 0;
    // Null before initialisation and after disposal.
    virtual const ProcessorMap* FieldProcessorDictionary() const = 0;
    virtual const ParkReportInfo* GetParkReportInfo() const = 0;
    virtual bool TutorialArrowsCompleted() const = 0;
    virtual void SetTutorialArrowsCompleted(bool value) = 0;
    // A pass over the default order; the callback comes once it ended or was skipped.
    virtual void Calculate(bool force, std::function<void()> callback) = 0;
};

}  // namespace Bustlefield::ParkReport
