<?xml version="1.0" encoding="UTF-8"?>
<MessungenListe>
  <PkIdents Anzahl="2">12§345§</PkIdents>
</MessungenListe>
