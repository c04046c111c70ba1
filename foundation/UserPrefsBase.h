#pragma once

#include "foundation/LabelSettings.h"
#include "foundation/PrintSetupSettings.h"
#include "foundation/ProposalDefaults.h"
#include "platform/core/CString.h"

// The program-wide user preferences, each named by an integer id whose
// thousands digit gives its type: 1xxx texts, 2xxx on/off values, 3xxx
// integers, 4xxx reals; 4045 to 4050 are texts all the same.
class UserPrefsBase
{
public:
    virtual ~UserPrefsBase() = default;

    virtual bool IsFirstRun() = 0;
    virtual const CString& GetString(int id) = 0;
    virtual bool GetBool(int id) = 0;
    virtual int GetInt(int id) = 0;
    virtual double GetDouble(int id) = 0;
    virtual void SetDouble(int id, double value) = 0;
    virtual void SetString(int id, const CString& value) = 0;
    virtual void SetBool(int id, bool value) = 0;
    virtual void SetInt(int id, int value) = 0;
    virtual void Toggle(int id) = 0;
    virtual PrintSetupSettings& GetPrintSetup() = 0;
    virtual void SetPrintSetup(const PrintSetupSettings& settings) = 0;
    virtual void ResetPrinters() = 0;
    virtual void RegisterDxfLayerNames() = 0;
    virtual LabelSettings& GetLabelSettings() = 0;
    virtual bool IsMetric() = 0;
    virtual void SaveProposalDefaults(const ProposalDefaults& settings, int scope, bool withLanguage) = 0;
    virtual bool DeletePrefsFile() = 0;

    // Installs the program-wide provider and takes ownership of it; a previous
    // provider that is another object is deleted. Null removes it.
    static void SetInstance(UserPrefsBase* provider);
    // The program-wide provider, or null before one is installed.
    static UserPrefsBase* GetInstance();
};

// True when the id names a text preference (1xxx and 4045 to 4050).
bool IsTextPreferenceId(int id);
