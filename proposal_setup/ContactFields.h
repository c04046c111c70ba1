#pragma once

#include "document/ContactInfo.h"
#include "platform/ui/DialogTemplate.h"

#include <array>
#include <vector>

class CWnd;

// The ten address edits of a proposal page, each with its label and the label's text.
struct ContactField
{
    int label;
    int edit;
    int textId;
    CString ContactInfo::*field;
};
using ContactFields = std::array<ContactField, 10>;

// The template rows of the labels and edits, two columns of five.
void AddContactRows(std::vector<DialogItem>& items, const ContactFields& fields);
void ShowContact(CWnd& page, const ContactFields& fields, const ContactInfo& contact);
ContactInfo ReadContact(const CWnd& page, const ContactFields& fields);
