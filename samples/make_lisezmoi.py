#!/usr/bin/env python3
"""Writes LISEZMOI.TXT, the sample text for tmbtexte, next to this script:
code page 850 bytes, CR LF line ends, no line longer than 80 characters."""

import os

TEXT = """\
                      TMBTEXTE - le lecteur de fichiers texte
                      =======================================

TMBTEXTE affiche un fichier texte ASCII page par page et le lit à haute
voix par la synthèse vocale, si le pilote de parole est chargé. Sans pilote,
le programme fonctionne de la même façon, en silence.

Pour lire ce fichier, tapez au prompt du DOS :

    TMBTEXTE LISEZMOI.TXT

Le nom du fichier peut être précédé d'un chemin, par exemple
C:\\TIMBRALE\\LISEZMOI.TXT. Sans nom de fichier, ou avec plus d'un nom, le
programme répond « Type in an ASCII file name... » ; si le fichier n'existe
pas, il répond « file LISEZMOI.TXT not found... » et rend la main au DOS.

Ce que montre l'écran
---------------------

La première ligne de l'écran donne le nom du fichier, sa taille en octets,
sa date et son heure, puis le nombre de pages. Elle est lue une seule fois,
au démarrage. À droite, l'indicateur « Page: » donne le numéro de la page
affichée ; il n'est pas lu.

Les lignes 2 à 24 montrent les 23 lignes de la page. Chaque page est lue
ligne par ligne dès qu'elle est affichée. La dernière ligne de l'écran est
la ligne d'état ; F1 y rappelle l'aide.

Se déplacer dans le texte
-------------------------

  ┌──────────────┬──────────────────────────────────────────────────┐
  │ Touche       │ Effet                                            │
  ├──────────────┼──────────────────────────────────────────────────┤
  │ PgDn         │ page suivante                                    │
  │ PgUp         │ page précédente                                  │
  │ Home         │ première page                                    │
  │ End          │ dernière page                                    │
  │ Entrée       │ aller à la page dont on tape le numéro           │
  │ Espace       │ relire la page depuis sa première ligne          │
  │ Tab          │ dire le numéro de la page                        │
  │ 01 à 23      │ lire une seule ligne de la page                  │
  │ F1           │ page d'aide, lue elle aussi                      │
  │ Échap        │ quitter et revenir au DOS                        │
  └──────────────┴──────────────────────────────────────────────────┘

Une touche refusée (PgUp sur la première page, PgDn sur la dernière, un
numéro de ligne hors de 01 à 23) donne un bip, rien de plus : la lecture en
cours continue.

Interrompre la lecture
----------------------

Les touches de déplacement, Espace, Tab, les numéros de ligne, F1, Entrée et
Échap coupent la lecture en cours avant de répondre. Pour passer vite d'une
page à l'autre, il suffit donc d'appuyer sur PgDn sans attendre la fin de la
page.

Lire une ligne
--------------

Tapez le numéro de la ligne sur deux chiffres : 0 puis 7 lit la septième
ligne, 1 puis 5 la quinzième, 2 puis 3 la dernière. Le premier chiffre est
0, 1 ou 2 ; un numéro comme 24 ou 00 donne un bip. La ligne est lue, mais
l'écran ne change pas.

Aller à une page précise
------------------------

Appuyez sur Entrée : la ligne d'état devient « Page number ? ». Tapez le
numéro de la page (les chiffres s'affichent sans être lus), puis Entrée.
Un numéro qui n'existe pas, ou Entrée sans chiffre, donne deux bips : tapez
alors un autre numéro, il s'écrit par-dessus le premier. Il n'y a pas de
touche d'effacement, et seul un numéro de page valable termine la saisie.

Bon à savoir
------------

- Les lettres majuscules G, O, I et Q et le point-virgule agissent comme
  Home, End, PgUp, PgDn et F1. En minuscules, elles donnent un bip.
- Une ligne de plus de 80 caractères est coupée en morceaux de 80, sans
  respect des mots ; au-delà de 255 caractères, la fin de la ligne n'est pas
  montrée.
- Un caractère Ctrl-Z termine le texte : ce qui le suit n'est pas lu.
- Les lettres accentuées (é, è, à, ç, ô, ü...) sont celles de la page de
  code 850 du DOS.
- Le fichier n'est jamais chargé en entier : le programme garde en mémoire
  autant de pages qu'elle en peut contenir. Avec un texte très long, aller
  plus loin lit la suite du fichier, et revenir en arrière le relit depuis
  le début.

Bonne lecture !
"""


def main():
    data = TEXT.replace("\n", "\r\n").encode("cp850")
    for line in TEXT.splitlines():
        assert len(line) <= 80, line
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "LISEZMOI.TXT")
    with open(path, "wb") as out:
        out.write(data)


if __name__ == "__main__":
    main()
