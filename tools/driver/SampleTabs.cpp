/*
 * Builds three sample tabs holding two, one and three records, each record five strings in the
 * order name, login, password, web site, note. Only tab names, record names and notes change with
 * the language; logins, passwords and sites are the same in both, and an empty string leaves a
 * note blank.
 */
#include "SampleTabs.h"

QList<SampleTab> SampleTabs::tabs(bool isFrench)
{
    return {
        {isFrench ? "Messagerie" : "Mail",
         {{"Webmail", "jane.doe@example.com", "t7#Qm2v!Lx9pRw4z", "https://mail.example.com", ""},
          {isFrench ? "Messagerie pro" : "Work mail", "jdoe", "Hs8$kP2n@Vq6yB1c", "https://intranet.example.org",
           isFrench ? "Changer tous les 90 jours" : "Change every 90 days"}}},
        {isFrench ? "Banque" : "Bank",
         {{isFrench ? "Banque Exemple" : "Example Bank", "12345678", "w3N&zR8e!Tq5uY2m", "https://bank.example.net",
           isFrench ? "Code client au dos de la carte" : "Customer number on the card"}}},
        {isFrench ? "Achats" : "Shopping",
         {{isFrench ? "Librairie" : "Book shop", "jane.doe@example.com", "b6Vx!9LpQ2s#Ke7r", "https://books.example.com", ""},
          {isFrench ? "Épicerie" : "Grocery", "janedoe", "Gr0c-7uW!m3Zq8aP", "https://grocery.example.com", ""},
          {isFrench ? "Agence de voyages" : "Travel agency", "jane.doe@example.com", "Tz5@pL8r#Wq2nX6v", "https://travel.example.com", ""}}},
    };
}
