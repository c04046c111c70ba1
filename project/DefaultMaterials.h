#pragma once

#include <memory>

class CMilledMaterial;
class CSheetGoodEx;
class CDimLumber;
class CRoughLumber;
class IBandingMaterial;
class CNonMilledMaterial;
class CLaborMaterial;

// The program's "Not Specified" materials, one shared object of each kind, made on first use and
// kept until exit. Their identities open every identity-mapped file.
std::shared_ptr<CSheetGoodEx> GetDefaultSheetGood();
std::shared_ptr<CMilledMaterial> GetDefaultMilledMaterial();
std::shared_ptr<CDimLumber> GetDefaultDimLumber();
std::shared_ptr<CRoughLumber> GetDefaultRoughLumber();
std::shared_ptr<IBandingMaterial> GetDefaultBanding();
std::shared_ptr<CNonMilledMaterial> GetDefaultNonMilledMaterial();
std::shared_ptr<CLaborMaterial> GetDefaultLaborMaterial();

// The default milled material of a kind code: 1 rough lumber, 2 dimensioned lumber, any other the
// sheet good.
std::shared_ptr<CMilledMaterial> GetDefaultMilledMaterialOfKind(int kindCode);

// The names on screen: the "Not Specified" text of the user's language.
void ResetDefaultMilledMaterialNames();
void ResetDefaultLaborMaterialName();
void ResetDefaultNonMilledMaterialName();
// The names while a project file is written: the literal "Not Specified", the same in every
// language.
void SetDefaultMilledMaterialFileNames();
void SetDefaultLaborMaterialFileName();
void SetDefaultNonMilledMaterialFileName();

// Makes the defaults, marks them as the built-in objects of their kinds and gives the identity
// mapper their identities. Every getter above does this first; start-up may call it early.
void InstallDefaultMaterials();

// The literal name the default materials carry in files.
inline constexpr const wchar_t* NotSpecifiedFileName = L"Not Specified";
